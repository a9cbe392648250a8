# The two commands of the README: `make play` builds and starts the game, `make test`
# builds and runs every test. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
SAN_BUILD ?= build-asan
ARGS ?=
SECONDS ?= 60
RUNS ?= 0
MINUTES ?= 60

.PHONY: play test deps build fuzz-build fuzz soak sanitize-build check-format bench package

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/run && ./vantors2 $(ARGS)

# The Debian package, $(BUILD)/vantors2_VERSION_ARCH.deb (CPack).
package: build
	cmake --build $(BUILD) --target package

# The fuzzers alone, for work on a reader.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target vt_fuzzers

# One clang build under the address and undefined-behaviour sanitizers serves the fuzzers and
# the tests, so the libraries are compiled once for both.
sanitize-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -DVT_FUZZ=ON -DVT_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(SAN_BUILD) -j $(JOBS)

check-format: deps
	@bash scripts/check-format.sh

# The format check comes first, so a badly formatted file fails before anything is built.
test: check-format build sanitize-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	bash scripts/bench.sh $(BUILD)

# Every fuzz target for SECONDS seconds each (or, with RUNS=N, until it has run N inputs, slow
# targets on several processors), several at once; what they find joins fuzz/corpus/, every
# fault becomes a case under fuzz/regressions/ that `make test` replays.
fuzz: fuzz-build
	FUZZ_RUNS=$(RUNS) bash scripts/fuzz.sh $(SECONDS) $(FUZZ_BUILD)

# The long soak of bot matches on every shipped map (scripts/soak.sh), MINUTES minutes.
soak: deps
	bash scripts/soak.sh $(MINUTES)
