# Two commands for a player and a developer: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1024x768x24"

.PHONY: run test build deps-build deps-test bench fuzz soak asan clean

run: deps-build build
	./$(BUILD_DIR)/zarnok

test: deps-test build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j $(JOBS)

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps-build:
	@bash scripts/install-deps.sh build

deps-test:
	@bash scripts/install-deps.sh test

clean:
	rm -rf $(BUILD_DIR)
