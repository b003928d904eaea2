# One entry point: set-up, configure, build, run, test.
#   make run    the program's main job
#   make test   every test
BUILD ?= build
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
FUZZ_SECONDS ?= 600

.PHONY: all setup configure build run test sanitize fuzz bench golden clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/CMakeCache.txt

build: setup configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

# Both programs with their manual pages, the desktop entry, the AppStream
# metainfo and the icons (PREFIX=... to choose where).
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Every test twice: in the normal build, then in a clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where the libFuzzer
# targets also run for a short bounded time.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

$(BUILD)-asan/CMakeCache.txt: | setup
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD)-asan $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPELTO_SANITIZE=ON -DPELTO_FUZZ=ON -DPELTO_BENCH=OFF

sanitize: setup $(BUILD)-asan/CMakeCache.txt
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# A longer fuzzing session: every target for FUZZ_SECONDS seconds.
fuzz: setup $(BUILD)-asan/CMakeCache.txt
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && for t in fuzz/fuzz_*; do \
	  [ -f "$$t" ] && [ -x "$$t" ] || continue; \
	  name=$$(basename $$t | sed 's/^fuzz_//'); \
	  $(SANITIZER_ENV) ../scripts/fuzz-run.sh $$t ../fuzz/corpus/$$name $(FUZZ_SECONDS) || exit 1; \
	done

# Rewrites the golden files from what the program writes now; review the
# diff of tests/golden/data before committing it.
golden: build
	cd $(BUILD) && PELTO_UPDATE_GOLDEN=1 ctest -R Golden --output-on-failure
	git status --short tests/golden/data

bench: setup
	cmake -S . -B $(BUILD)-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPELTO_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	@bash scripts/bench.sh $(BUILD)-bench
	@bash bench/processes/run.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-*
