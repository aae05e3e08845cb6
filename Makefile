# The two commands that matter: `make run` and `make test`.
JOBS        ?= $(shell nproc)
# Debug with AddressSanitizer and UndefinedBehaviorSanitizer.
TEST_DIR    := build/test
# Optimised with debug information, as the programs people run are built;
# `make test` runs its tests too, `make run` and `make play` build from it
# only what they start.
RELEASE_DIR := build/release
# The benchmarks and their peers (Lua) live apart: nothing else finds them.
BENCH_DIR   := build/bench
# The build without tests, configured only by `make check-builds`.
NOTEST_DIR  := build/notest

# What `make play` needs; `make run` builds the editor and the player it runs.
PLAY_TARGETS := orvplayer example_game
RUN_TARGETS  := Orvane orvplayer
BENCHES      := bench_script bench_compile bench_render bench_image bench_codeeditor bench_map bench_shell bench_hostile

# The compiler cache serves every clone of the tree, wherever it lies: paths
# below the checkout are hashed relative to it and the working folder is left
# out, so a fresh clone in another folder (as CI makes) reuses what a build
# here compiled. The precompiled headers need the two sloppiness settings;
# generated headers are newer than the build's start, hence the mtime ones.
export CCACHE_BASEDIR    := $(CURDIR)
export CCACHE_NOHASHDIR  := true
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE    ?= 20G

# Every build here fails on a compiler warning, so that CI turns red on a
# new one. The warnings are those of Debian's GCC; with another compiler,
# WERROR=OFF (e.g. `make run WERROR=OFF`) keeps them warnings.
WERROR ?= ON
WARN   := -DORV_WERROR=$(WERROR)

# Tests never need a display or a sound card.
TEST_ENV := QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 \
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
            ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp
CTEST := ctest --output-on-failure -j $(JOBS) --timeout 600

.PHONY: deps test test-sanitize test-release release run play bench check-builds clean format format-check

deps:
	bash scripts/install-deps

# The format check first, then the whole suite in both builds.
test: format-check
	$(MAKE) test-sanitize
	$(MAKE) test-release

test-sanitize: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON $(WARN)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && env $(TEST_ENV) $(CTEST)

test-release: release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cd $(RELEASE_DIR) && env $(TEST_ENV) $(CTEST)

# The one configure of the optimised build, tests included, so that the
# tests check the very objects that `make run` starts.
release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WARN)

# Starts the editor with the sample game open (other project files to open
# first in ARGS; ARGS= starts with an empty project). F7 plays it.
ARGS ?= $(CURDIR)/examples/sample.orv
run: release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target $(RUN_TARGETS)
	$(RELEASE_DIR)/bin/Orvane $(ARGS)

# Plays the sample game from the files the editor's run-file writer made of
# examples/sample.orv at build time.
play: release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target $(PLAY_TARGETS)
	sh $(RELEASE_DIR)/examples/play.sh

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF -DORV_BENCH=ON $(WARN)
	cmake --build $(BENCH_DIR) -j $(JOBS) --target $(BENCHES)
	@missed=""; for b in $(BENCHES); do $(BENCH_DIR)/bin/$$b || missed="$$missed $$b"; done; \
	  if [ -n "$$missed" ]; then echo "bench: targets missed in:$$missed"; exit 1; fi

# What CI checks besides `make test`, on top of what the optimised build
# compiled: every source of the programs that shares a unity batch compiles
# alone (-fsyntax-only, as -DORV_UNITY=OFF builds it); the build without
# tests configures, and the one without tests and with the benchmarks
# builds whole (its libraries are the optimised build's, so the compiler
# cache serves them). The benchmarks are built, not run.
check-builds: release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target syntax_check
	cmake -S . -B $(NOTEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF $(WARN)
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF -DORV_BENCH=ON $(WARN)
	cmake --build $(BENCH_DIR) -j $(JOBS)

clean:
	rm -rf build

# One code style for the whole tree (.clang-format); `make test` fails on any
# C++ file that `make format` would change.
CXX_FILES = $(shell git ls-files '*.cpp' '*.h' '*.hpp' '*.c' '*.cc')

format: deps
	@clang-format -i $(CXX_FILES)

format-check: deps
	@clang-format --dry-run --Werror $(CXX_FILES)
