# Two commands for a player and a developer: `make run` and `make test`; `make install` and
# `make package` for a player who wants the game beside the others (see README, "Install").
# `make test` is the whole suite: the normal build and its tests, the same tests on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then every reader fuzzer for a short while.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
# Debian's own interpreter: the tool-made files in the tests come from its Pillow and ezdxf packages,
# which another python3 earlier on PATH would not see.
PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)
# -noreset: an Xvfb resets when its last client leaves, and a GL test that connects meanwhile
# cannot open the display.
XVFB := xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 30
SOAK_SECONDS ?= 600
# No leak reports: the GL driver is unloaded before LeakSanitizer runs, so what it keeps shows up
# from unknown modules that no suppression can name. Growth over time is the soak test's job.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test build install package bench asan fuzz soak deps-build deps-test deps-bench deps-fuzz \
	deps-package clean

run: deps-build build
	./$(BUILD_DIR)/zarnok

test: deps-fuzz build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory asan
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE=$(PYTHON)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The build tree's files under $(DESTDIR)$(PREFIX); $(BUILD_DIR)/install_manifest.txt lists them.
# It builds only a tree that was never built, so `sudo make install` after `make build` leaves no
# files of root's in the build tree.
install:
	@test -f $(BUILD_DIR)/cmake_install.cmake -a -x $(BUILD_DIR)/zarnok || $(MAKE) --no-print-directory deps-build build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# $(BUILD_DIR)/zarnok_<version>_<arch>.deb, installing under /usr.
package: deps-package build
	cd $(BUILD_DIR) && cpack

# Optimised, in a build dir of its own; prints the goals table (see README, "Benchmarks").
bench: deps-bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DZARNOK_BENCH=ON -DZARNOK_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(PYTHON) bench/run_bench.py $(BENCH_DIR)
	$(BENCH_DIR)/bench/zarnok_rollback_bench
	$(PYTHON) bench/network_bench.py $(BENCH_DIR)

# The e2e tests run whichever game ZARNOK_BINARY names, here the sanitized one.
asan: deps-test
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOK_SANITIZE=ON \
		-DPython3_EXECUTABLE=$(PYTHON)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && $(SANITIZER_ENV) $(XVFB) ctest --output-on-failure -j $(JOBS)

fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZARNOK_FUZZ=ON -DZARNOK_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

soak: deps-test build
	ZARNOK_BINARY=$(CURDIR)/$(BUILD_DIR)/zarnok ZARNOK_ROOT=$(CURDIR) SOAK_SECONDS=$(SOAK_SECONDS) \
		$(PYTHON) tests/e2e/test_soak.py

deps-build:
	@bash scripts/install-deps.sh build

deps-test:
	@bash scripts/install-deps.sh test

deps-bench:
	@bash scripts/install-deps.sh bench

deps-fuzz:
	@bash scripts/install-deps.sh fuzz

deps-package:
	@bash scripts/install-deps.sh package

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(ASAN_DIR) $(FUZZ_DIR)
