# Hardening and measurement: fuzzing, the unit tests under sanitizers and under valgrind, the
# seeded soak run, coverage of src/, and the per-frame cost. Each keeps its own build folder.
FUZZ_DIR := $(BUILD)/h-fuzz
ASAN_DIR := $(BUILD)/h-asan
SOAK_DIR := $(BUILD)/h-soak
COV_DIR := $(BUILD)/h-cov
CALLGRIND_DIR := $(BUILD)/h-callgrind

FUZZ_SECONDS ?= 300
FUZZ_CI_SECONDS ?= 30
SOAK_FRAMES ?= 1000000
SOAK_CI_FRAMES ?= 100000
SOAK_ASAN_FRAMES ?= 30000
SOAK_SEED ?= 20261216
FRAME_COST_FRAMES ?= 200
# The unit tests that run under valgrind (a gtest filter); the whole suite takes seconds there.
VALGRIND_FILTER ?= *

SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: fuzz-build fuzz fuzz-ci asan-test valgrind-test soak-build soak soak-ci coverage frame-cost

fuzz-build: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	$(call heading,make fuzz: the four fuzzers$(comma) $(FUZZ_SECONDS) s each)
	@tools/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-ci: fuzz-build
	$(call heading,make fuzz-ci: the four fuzzers$(comma) $(FUZZ_CI_SECONDS) s each)
	@tools/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_CI_SECONDS)

# The whole native test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test: deps
	$(call heading,make asan-test: the native tests and $(SOAK_ASAN_FRAMES) soak frames under ASan and UBSan)
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$(SANITIZE)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE)" >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cmake --build $(ASAN_DIR) -j $(JOBS) --target soak
	@cd $(ASAN_DIR) && $(SANITIZE_ENV) $(abspath $(PROGRESS)) --log ctest.log "the native tests under the sanitizers" \
	  ctest --output-on-failure -j $(JOBS) || { cat ctest.log; exit 1; }; tail -3 ctest.log
	@# The script fibre under the sanitizers for a while, re-entered many times, waits abandoned.
	@$(SANITIZE_ENV) $(PROGRESS) "the soak under the sanitizers" $(ASAN_DIR)/soak --frames $(SOAK_ASAN_FRAMES) --seed $(SOAK_SEED)

# The unit tests once under memcheck: no error, and no block lost when the plugin is unloaded.
valgrind-test: native
	$(call heading,make valgrind-test: the unit tests under valgrind's memcheck)
	@$(PROGRESS) "the unit tests under valgrind" valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite,indirect --error-exitcode=1 \
	  --show-leak-kinds=definite,indirect -q $(NATIVE)/unit_tests --gtest_brief=1 '--gtest_filter=$(VALGRIND_FILTER)'

soak-build: deps
	@cmake -S . -B $(SOAK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(SOAK_DIR) -j $(JOBS) --target soak

soak: soak-build
	$(call heading,make soak: $(SOAK_FRAMES) frames of random keys$(comma) rebuilds$(comma) deaths and arrests)
	@$(PROGRESS) "the soak" $(SOAK_DIR)/soak --frames $(SOAK_FRAMES) --seed $(SOAK_SEED)

soak-ci: soak-build
	$(call heading,make soak-ci: $(SOAK_CI_FRAMES) frames of random keys$(comma) rebuilds$(comma) deaths and arrests)
	@$(PROGRESS) "the soak" $(SOAK_DIR)/soak --frames $(SOAK_CI_FRAMES) --seed $(SOAK_SEED)

# Line and branch coverage of src/ by the native unit tests: a text summary here, the full
# report in $(COV_DIR)/coverage/index.html.
coverage: deps
	@cmake -S . -B $(COV_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage \
	  -DCMAKE_EXE_LINKER_FLAGS=--coverage >/dev/null
	@cmake --build $(COV_DIR) -j $(JOBS)
	@find $(COV_DIR) -name '*.gcda' -delete
	@cd $(COV_DIR) && ctest -j $(JOBS) >/dev/null || { ctest --rerun-failed --output-on-failure; exit 1; }
	@mkdir -p $(COV_DIR)/coverage
	@gcovr $(GCOVR_ARGS) --json $(COV_DIR)/coverage/coverage.json
	@gcovr --add-tracefile $(COV_DIR)/coverage/coverage.json --html-details $(COV_DIR)/coverage/index.html \
	  --txt $(COV_DIR)/coverage/lines.txt
	@gcovr --add-tracefile $(COV_DIR)/coverage/coverage.json --branches --txt $(COV_DIR)/coverage/branches.txt \
	  --print-summary | tail -3
	@cat $(COV_DIR)/coverage/lines.txt $(COV_DIR)/coverage/branches.txt
	@echo "HTML report: $(COV_DIR)/coverage/index.html"

# Only this build's coverage data: other build folders under the tree may hold stale files.
GCOVR_ARGS = --root . --filter 'src/' --object-directory $(COV_DIR) $(COV_DIR) --exclude-directories '.*/CMakeFiles/[0-9.]+' \
  --exclude-throw-branches --exclude-unreachable-branches

frame-cost: deps
	@cmake -S . -B $(CALLGRIND_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g >/dev/null
	@cmake --build $(CALLGRIND_DIR) -j $(JOBS) --target frame_cost
	@tools/frame-cost.sh $(CALLGRIND_DIR) $(FRAME_COST_FRAMES)

TEST_STEPS += fuzz-ci asan-test valgrind-test soak-ci
