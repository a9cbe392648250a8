# The two commands of the README: `make play` builds and starts the game, `make test`
# builds and runs every test. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
ARGS ?=
SECONDS ?= 60

.PHONY: play test deps build fuzz-build fuzz bench

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/run && ./vantors2 $(ARGS)

fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target vt_fuzzers

test: build fuzz-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	bash scripts/bench.sh $(BUILD)

# Every fuzz target for SECONDS seconds each, several at once; what they find joins
# fuzz/corpus/, every fault becomes a case under fuzz/regressions/ that `make test` replays.
fuzz: fuzz-build
	bash scripts/fuzz.sh $(SECONDS) $(FUZZ_BUILD)
