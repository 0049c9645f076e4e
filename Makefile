# The two set-up commands: `make run FILE=path` and `make test`; `make bench` measures; `make
# install` puts the program and its manual page under PREFIX (inside DESTDIR when set), `make
# uninstall` takes them away.
BUILD_DIR := build
ASAN_DIR := build-asan
PACKAGES := cmake g++ make ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev tmux
PACKAGES += clang-tidy
PACKAGES += less
PACKAGES += mandoc man-db
PACKAGES += xvfb xterm kitty xdotool x11-apps imagemagick
PACKAGES += libpng-dev
JOBS := $(shell nproc)
PREFIX ?= /usr/local
BIN_DIR = $(DESTDIR)$(PREFIX)/bin
MAN_DIR = $(DESTDIR)$(PREFIX)/share/man/man1

.PHONY: run test bench build build-asan packages install uninstall

run: build
	./$(BUILD_DIR)/viewer $(if $(FILE),"$(FILE)")

test: build build-asan
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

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

packages:
	@tools/ensure-packages $(PACKAGES)

install: build
	install -d $(BIN_DIR) $(MAN_DIR)
	install -m 755 $(BUILD_DIR)/viewer $(BIN_DIR)/viewer
	install -m 644 docs/viewer.1 $(MAN_DIR)/viewer.1

uninstall:
	rm -f $(BIN_DIR)/viewer $(MAN_DIR)/viewer.1
