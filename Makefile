# The two set-up commands: `make run FILE=path` and `make test`.
# `make fuzz FUZZ_SECONDS=n` runs each fuzz target for n seconds.
BUILD_DIR := build
ASAN_DIR := build-asan
FUZZ_DIR := build-fuzz
FUZZ_SECONDS := 600
FUZZ_SMOKE_SECONDS := 10
PACKAGES := cmake g++ make ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev tmux \
  clang libclang-rt-dev libvterm-dev
JOBS := $(shell nproc)

.PHONY: run test build build-asan build-fuzz fuzz packages

run: build
	./$(BUILD_DIR)/viewer $(if $(FILE),"$(FILE)")

test: build build-asan build-fuzz
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)
	tools/run-fuzzers $(FUZZ_DIR) $(FUZZ_SMOKE_SECONDS) --smoke

fuzz: build-fuzz
	tools/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

build: packages
	@test -f $(BUILD_DIR)/build.ninja || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: packages
	@test -f $(ASAN_DIR)/build.ninja || \
	  cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVIEWER_SANITIZE=ON \
	    -DVIEWER_BENCHMARKS=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)

build-fuzz: packages
	@test -f $(FUZZ_DIR)/build.ninja || \
	  CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVIEWER_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

packages:
	@tools/ensure-packages $(PACKAGES)
