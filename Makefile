# Two commands for a player and a developer: `make run` and `make test`.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1024x768x24"

.PHONY: run test build deps-build deps-test deps-bench bench fuzz soak asan clean

run: deps-build build
	./$(BUILD_DIR)/zarnok

test: deps-test build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j $(JOBS)

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Optimised, in a build dir of its own; prints the goals table (see README, "Benchmarks").
bench: deps-bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DZARNOK_BENCH=ON -DZARNOK_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS)
	python3 bench/run_bench.py $(BENCH_DIR)

deps-build:
	@bash scripts/install-deps.sh build

deps-test:
	@bash scripts/install-deps.sh test

deps-bench:
	@bash scripts/install-deps.sh bench

clean:
	rm -rf $(BUILD_DIR)
