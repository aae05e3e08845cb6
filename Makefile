# The two commands that matter: `make run` and `make test`.
JOBS        ?= $(shell nproc)
TEST_DIR    := build/test
RELEASE_DIR := build/release

# Tests never need a display or a sound card.
TEST_ENV := QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
            ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp

.PHONY: deps test build-test release run play bench clean format format-check

deps:
	bash scripts/install-deps

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: format-check build-test
	cd $(TEST_DIR) && env $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Starts the editor once it exists; until then the sample game, or nothing.
run: release
	@if [ -x $(RELEASE_DIR)/bin/Orvane ]; then $(RELEASE_DIR)/bin/Orvane; \
	elif [ -x $(RELEASE_DIR)/bin/orvplayer ] && [ -f examples/main.script ]; then $(MAKE) play; \
	else echo "Built. No program to start yet."; fi

play: release
	@if [ -f $(RELEASE_DIR)/examples/play.sh ]; then sh $(RELEASE_DIR)/examples/play.sh; \
	else echo "No sample game yet."; fi

bench: release
	@for b in $(RELEASE_DIR)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build

# One code style for the whole tree (.clang-format); `make test` fails on any
# C++ file that `make format` would change.
CXX_FILES = $(shell git ls-files '*.cpp' '*.h' '*.hpp' '*.c' '*.cc')

format: deps
	@clang-format -i $(CXX_FILES)

format-check: deps
	@clang-format --dry-run --Werror $(CXX_FILES)
