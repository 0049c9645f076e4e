# The two set-up commands: `make run FILE=path` and `make test`; `make bench` measures; `make
# install` puts the program and its manual page under PREFIX (inside DESTDIR when set), `make
# uninstall` takes them away; `make fuzz FUZZ_SECONDS=n` runs each fuzz target for n seconds;
# `make screenshots` draws the README's pictures; `make soak` runs the long random session.
BUILD_DIR := build
ASAN_DIR := build-asan
PACKAGES := cmake g++ make ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev tmux
PACKAGES += clang-tidy
PACKAGES += less
PACKAGES += mandoc man-db
PACKAGES += xvfb xterm kitty xdotool x11-apps x11-utils imagemagick xfonts-base sakura
PACKAGES += libpng-dev
PACKAGES += clang libclang-rt-dev libvterm-dev
FUZZ_DIR := build-fuzz
FUZZ_SECONDS := 600
FUZZ_SMOKE_SECONDS := 10
JOBS := $(shell nproc)
PREFIX ?= /usr/local
BIN_DIR = $(DESTDIR)$(PREFIX)/bin
MAN_DIR = $(DESTDIR)$(PREFIX)/share/man/man1

.PHONY: run test bench build build-asan build-fuzz fuzz soak packages install uninstall screenshots

run: build
	./$(BUILD_DIR)/viewer $(if $(FILE),"$(FILE)")

test: build build-asan build-fuzz
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)
	tools/run-fuzzers $(FUZZ_DIR) $(FUZZ_SMOKE_SECONDS) --smoke

fuzz: build-fuzz
	tools/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

# The random session of the viewer's tests at its full length, under the sanitizers.
soak: build-asan
	VIEWER_RANDOM_EVENTS=100000 UBSAN_OPTIONS=print_stacktrace=1 \
	  ./$(ASAN_DIR)/tests/viewer_tests --gtest_filter='RandomSessionTest.*'

# The viewer against less on a pseudo-terminal, outside tmux and as in a tmux pane, then the
# Google Benchmarks.
bench: build
	./$(BUILD_DIR)/bench/pty_bench $(BUILD_DIR)/viewer
	./$(BUILD_DIR)/bench/pty_bench --tmux $(BUILD_DIR)/viewer
	@for benchmark in $(filter-out %/pty_bench,$(wildcard $(BUILD_DIR)/bench/*_bench)); do \
	  echo "$$benchmark"; "$$benchmark" || exit 1; \
	done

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

install: build
	install -d $(BIN_DIR) $(MAN_DIR)
	install -m 755 $(BUILD_DIR)/viewer $(BIN_DIR)/viewer
	install -m 644 docs/viewer.1 $(MAN_DIR)/viewer.1

uninstall:
	rm -f $(BIN_DIR)/viewer $(MAN_DIR)/viewer.1

# The README's pictures, taken on the headless host over docs/sample.txt. The sample is shown from
# a folder of its own so that the window's title and the file dialog do not show the checkout's
# path. Keys are BIOS key codes (see tools/screenshot/main.cpp); "-" lets an animation end.
SAMPLE_DIR := /tmp/viewer-sample
IMAGES := $(CURDIR)/docs/images
SCREENSHOT = cd $(SAMPLE_DIR) && $(CURDIR)/$(BUILD_DIR)/screenshot

screenshots: build
	mkdir -p $(SAMPLE_DIR) $(IMAGES)
	cp docs/sample.txt $(SAMPLE_DIR)/sample.txt
	$(SCREENSHOT) $(IMAGES)/window.png sample.txt - 5000 5000 5000 5000 5000
	$(SCREENSHOT) $(IMAGES)/find.png sample.txt - 1011 2166 - =geese
	$(SCREENSHOT) $(IMAGES)/system-menu.png sample.txt - 0200 -
	$(SCREENSHOT) $(IMAGES)/about.png sample.txt - 3B00 -
	$(SCREENSHOT) $(IMAGES)/move.png sample.txt - 6200 - 4D00 4D00 4D00 5000 5000
	$(SCREENSHOT) --plain $(IMAGES)/plain.png sample.txt - 1011 2166 - =geese
	rm -f $(SAMPLE_DIR)/sample.txt
	rmdir $(SAMPLE_DIR)
