# Thin front for CMake. `make test` and `make run` install what is missing first.
BUILD ?= build
NATIVE := $(BUILD)/native
WINDOWS := $(BUILD)/windows
WINDOWS_CMAKE_ARGS := -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
JOBS ?= $(shell nproc)
# The project's version, from CMakeLists.txt: the build puts it in the DLL's version resource.
VERSION := $(shell sed -n '/^project/s/.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# Steps that other make fragments add to `make test`, after the native unit tests.
TEST_STEPS :=
# Each step of `make test` opens with a heading, and a step that is quiet for long says it still runs.
define heading
@printf '\n== %s ==\n' "$(1)"
endef
PROGRESS := tools/progress.sh
comma := ,

.PHONY: all deps native windows dist test unit-test clean
all: native windows

deps:
	@tools/install-deps.sh

native: deps
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

windows: deps
	@# A folder configured before the move to the win32 thread model keeps its old compiler.
	@if grep -qs 'g++-posix' $(WINDOWS)/CMakeCache.txt $(WINDOWS)/CMakeFiles/*/CMakeCXXCompiler.cmake; then \
	  echo "$(WINDOWS) was set up for another compiler: configuring it anew"; rm -rf $(WINDOWS); fi
	@cmake --no-warn-unused-cli -S . -B $(WINDOWS) $(WINDOWS_CMAKE_ARGS) >/dev/null
	@cmake --build $(WINDOWS) -j $(JOBS)

dist: windows
	$(call heading,make dist: the plugin and the add-on check for Windows)
	@mkdir -p dist
	@cp $(WINDOWS)/PellucanOrvisten.asi $(WINDOWS)/PellucanOrvisten-check.exe dist/
	@echo "dist/PellucanOrvisten.asi dist/PellucanOrvisten-check.exe"

unit-test: native
	$(call heading,make unit-test: the native tests and the layer check)
	@cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

-include mk/*.mk

test: unit-test dist $(TEST_STEPS)

clean:
	rm -rf $(BUILD) dist out
