# Two commands for a player and a developer: `make run` and `make test`; `make install` and
# `make package` for a player who wants the game beside the others (see README, "Install").
# `make test` is the whole suite: the normal build and its tests, the tests that need no display on
# a clang build, the same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# then every reader fuzzer for a short while. Every build here turns warnings into errors.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
CLANG_DIR ?= build-clang
PACKAGE_DIR ?= build-package
MATRIX_DIR ?= build-matrix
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
TEST_FUZZ_SECONDS ?= 20
SOAK_SECONDS ?= 600
# Every date in the package is the last commit's (or, outside git, the changelog's), so that two
# builds of one source give the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || \
	dpkg-parsechangelog -l debian/changelog -S Timestamp 2>/dev/null)
# Built as Debian builds a package: its compiler flags, hardening on, the games layout.
DEBIAN_FLAGS = $(shell DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))
DEBIAN_CONFIGURE = -DCMAKE_BUILD_TYPE=None \
	-DCMAKE_CXX_FLAGS="$(call DEBIAN_FLAGS,CXXFLAGS) $(call DEBIAN_FLAGS,CPPFLAGS)" \
	-DCMAKE_EXE_LINKER_FLAGS="$(call DEBIAN_FLAGS,LDFLAGS)" \
	-DCMAKE_SHARED_LINKER_FLAGS="$(call DEBIAN_FLAGS,LDFLAGS)" \
	-DCMAKE_MODULE_LINKER_FLAGS="$(call DEBIAN_FLAGS,LDFLAGS)"
# Leaks are reported. freeglut's exit handler would unload the GL driver before LeakSanitizer
# looks, and what the driver holds would show up from a module no suppression can name, so a
# preloaded shim keeps it mapped; tests/lsan.supp names what the system's libraries leak. The leak
# check's tracer misreads a dynamic TLS block unless that tracking is off.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:verify_asan_link_order=0:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	LD_PRELOAD=$(abspath $(ASAN_DIR))/tests/libzarnok_keep_gl_driver.so \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test build install package bench asan fuzz clang matrix soak deps-build deps-test \
	deps-bench deps-fuzz deps-package clean

run: deps-build build
	./$(BUILD_DIR)/zarnok

test: deps-fuzz build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory clang
	$(MAKE) --no-print-directory asan
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOK_WERROR=ON \
		-DPython3_EXECUTABLE=$(PYTHON)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The build tree's files under $(DESTDIR)$(PREFIX); $(BUILD_DIR)/install_manifest.txt lists them.
# It builds only a tree that was never built, so `sudo make install` after `make build` leaves no
# files of root's in the build tree.
install:
	@test -f $(BUILD_DIR)/cmake_install.cmake -a -x $(BUILD_DIR)/zarnok || $(MAKE) --no-print-directory deps-build build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# $(PACKAGE_DIR)/zarnok_<version>_<arch>.deb: the game in /usr/games, its data in
# /usr/share/games/zarnok, from a build of its own.
package: deps-package
	cmake -S . -B $(PACKAGE_DIR) $(DEBIAN_CONFIGURE) -DZARNOK_TESTS=OFF -DZARNOK_WERROR=ON \
		-DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@# The archive's members take their modes from the files CPack writes, so from the umask.
	cd $(PACKAGE_DIR) && umask 022 && SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) cpack

# Optimised, in a build dir of its own; prints the goals table (see README, "Benchmarks").
bench: deps-bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DZARNOK_BENCH=ON -DZARNOK_TESTS=OFF \
		-DZARNOK_WERROR=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(PYTHON) bench/run_bench.py $(BENCH_DIR)
	$(BENCH_DIR)/bench/zarnok_rollback_bench
	$(PYTHON) bench/network_bench.py $(BENCH_DIR)

# The e2e tests run whichever game ZARNOK_BINARY names, here the sanitized one. The package test
# builds the package itself, the same from any tree, so it runs once, in $(BUILD_DIR).
asan: deps-test
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOK_SANITIZE=ON \
		-DZARNOK_WERROR=ON -DPython3_EXECUTABLE=$(PYTHON)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && $(SANITIZER_ENV) $(XVFB) ctest --output-on-failure -j $(JOBS) \
		-E '^e2e\.test_package$$'

# The second compiler, optimised: its own warnings, and the tests that need no display.
clang: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_DIR) -DCMAKE_BUILD_TYPE=Release -DZARNOK_WERROR=ON \
		-DPython3_EXECUTABLE=$(PYTHON)
	cmake --build $(CLANG_DIR) -j $(JOBS)
	cd $(CLANG_DIR) && ctest --output-on-failure -j $(JOBS) -L unit

# Every compiler and build type, and Debian's flags, each built and tested in full under
# $(MATRIX_DIR)/; too long for `make test`, run it before a release or after a compiler update.
MATRIX_COMPILERS := g++ clang++
MATRIX_TYPES := Debug Release RelWithDebInfo debian
matrix: deps-fuzz
	@set -e; for compiler in $(MATRIX_COMPILERS); do for type in $(MATRIX_TYPES); do \
		dir=$(MATRIX_DIR)/$$compiler-$$type; \
		if [ $$type = debian ]; then flags='$(DEBIAN_CONFIGURE)'; \
		else flags=-DCMAKE_BUILD_TYPE=$$type; fi; \
		echo "== $$compiler $$type"; \
		mkdir -p $$dir; \
		(eval CXX=$$compiler cmake -S . -B $$dir $$flags -DZARNOK_WERROR=ON \
			-DPython3_EXECUTABLE=$(PYTHON) && cmake --build $$dir -j $(JOBS)) > $$dir/build.log 2>&1 \
			|| { tail -n 80 $$dir/build.log; exit 1; }; \
		(cd $$dir && $(XVFB) ctest --output-on-failure -j $(JOBS) -E '^e2e\.test_package$$' \
			> ctest.log 2>&1) || { cat $$dir/ctest.log; exit 1; }; \
		grep 'tests passed' $$dir/ctest.log; \
	done; done

fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZARNOK_FUZZ=ON -DZARNOK_TESTS=OFF -DZARNOK_WERROR=ON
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
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(CLANG_DIR) $(PACKAGE_DIR) $(MATRIX_DIR)
