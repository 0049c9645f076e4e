# The two set-up commands: `make run FILE=path` and `make test`; `make bench` measures; `make
# install` puts the program and its manual page under PREFIX (inside DESTDIR when set), `make
# uninstall` takes them away; `make fuzz FUZZ_SECONDS=n` runs each fuzz target for n seconds;
# `make screenshots` draws the README's pictures; `make soak` runs the long random session.
BUILD_DIR := build
ASAN_DIR := build-asan
# The Debian packages, in three groups: what builds the program (`make run`, `make install`);
# what builds and runs the tests, the benchmarks, the fuzz targets and the picture tools; and
# what the extra checks use (each reports itself skipped where its tools are missing): the
# checks in tmux and in real terminals under X, clang-tidy, the manual page's formatters, and
# less for the benchmark.
BUILD_PACKAGES := cmake g++ make ninja-build
TEST_PACKAGES := pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
TEST_PACKAGES += clang libclang-rt-dev libvterm-dev
CHECK_PACKAGES := tmux less clang-tidy mandoc man-db
CHECK_PACKAGES += xvfb xterm kitty sakura xdotool x11-apps x11-utils imagemagick xfonts-base
FUZZ_DIR := build-fuzz
FUZZ_SECONDS := 600
FUZZ_SMOKE_SECONDS := 10
JOBS := $(shell nproc)
PREFIX ?= /usr/local
BIN_DIR = $(DESTDIR)$(PREFIX)/bin
MAN_DIR = $(DESTDIR)$(PREFIX)/share/man/man1

# The project's own builds treat warnings as errors; a plain `cmake` does not.
CMAKE_OPTIONS := -G Ninja -DVIEWER_WERROR=ON

# Runs the set-up command $(2) unless the cache of tree $(1) holds every setting in $(3): a new
# tree is set up, and so is one made before a setting it needs.
define configure
@for setting in $(3); do \
  grep -qsx "$$setting" $(1)/CMakeCache.txt || { $(2); exit; }; \
done
endef

.PHONY: run test bench program build build-asan build-fuzz fuzz soak packages build-packages \
  install uninstall screenshots

run: program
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

# The viewer against less on a pseudo-terminal at four screen sizes with three files, then as in a
# tmux pane, then the Google Benchmarks.
bench: build
	./$(BUILD_DIR)/bench/pty_bench $(BUILD_DIR)/viewer
	./$(BUILD_DIR)/bench/pty_bench --tmux --sizes 80x25 $(BUILD_DIR)/viewer
	@for benchmark in $(filter-out %/pty_bench,$(wildcard $(BUILD_DIR)/bench/*_bench)); do \
	  echo "$$benchmark"; "$$benchmark" || exit 1; \
	done

# The optimised tree. The program alone needs only the build packages, so a tree that `make run`
# or `make install` makes first leaves the tests out; `make build` turns them on in it.
CONFIGURE_BUILD = cmake -S . -B $(BUILD_DIR) $(CMAKE_OPTIONS) -DCMAKE_BUILD_TYPE=RelWithDebInfo

program: build-packages
	$(call configure,$(BUILD_DIR),$(CONFIGURE_BUILD) -DBUILD_TESTING=OFF,VIEWER_WERROR:BOOL=ON)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target viewer

build: packages
	$(call configure,$(BUILD_DIR),$(CONFIGURE_BUILD) -DBUILD_TESTING=ON,\
	  VIEWER_WERROR:BOOL=ON BUILD_TESTING:BOOL=ON)
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: packages
	$(call configure,$(ASAN_DIR),cmake -S . -B $(ASAN_DIR) $(CMAKE_OPTIONS) \
	  -DCMAKE_BUILD_TYPE=Debug -DVIEWER_SANITIZE=ON -DVIEWER_BENCHMARKS=OFF,VIEWER_WERROR:BOOL=ON)
	cmake --build $(ASAN_DIR) -j $(JOBS)

build-fuzz: packages
	$(call configure,$(FUZZ_DIR),CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_OPTIONS) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIEWER_FUZZ=ON,VIEWER_WERROR:BOOL=ON)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

build-packages:
	@tools/ensure-packages $(BUILD_PACKAGES)

packages:
	@tools/ensure-packages $(BUILD_PACKAGES) $(TEST_PACKAGES) $(CHECK_PACKAGES)

# The program stripped of its debugging information, which is most of its size.
install: program
	install -d $(BIN_DIR) $(MAN_DIR)
	install -s -m 755 $(BUILD_DIR)/viewer $(BIN_DIR)/viewer
	install -m 644 docs/viewer.1 $(MAN_DIR)/viewer.1

uninstall:
	rm -f $(BIN_DIR)/viewer $(MAN_DIR)/viewer.1

# The README's pictures, taken on the headless host over docs/sample.txt, and one of the program
# in kitty under Xvfb. The sample is shown from a folder of its own so that the window's title
# and the file dialog do not show the checkout's path. Keys are BIOS key codes (see
# tools/screenshot/main.cpp); "-" lets an animation end.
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
	tools/terminal-screenshot $(BUILD_DIR)/viewer $(SAMPLE_DIR)/sample.txt $(IMAGES)/kitty.png
	rm -f $(SAMPLE_DIR)/sample.txt
	rmdir $(SAMPLE_DIR)
