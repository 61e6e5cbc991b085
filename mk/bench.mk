# `make bench`: the add-on scan and the whole catalogue build over generated lists, and one model
# change carrying nothing, 20 weapons fitted out and every weapon so, timed in a Release build.
# `BENCH_ARGS=--benchmark_repetitions=5` and the like go to Google Benchmark.
BENCH_DIR := $(BUILD)/bench
BENCH_ARGS ?=

.PHONY: bench
bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target catalogue_bench model_change_bench
	@$(BENCH_DIR)/catalogue_bench $(BENCH_ARGS)
	@$(BENCH_DIR)/model_change_bench $(BENCH_ARGS)

# `make bench-wine`: the shipped DLL's first script slice under Wine against the DLLs built from
# PREVIOUS (the build before the list was read in binary) and BASELINE (the last one before it was
# streamed), runs alternating, with no cache and with one that holds the list's names already;
# then BENCH_WINE_PROFILE_RUNS runs each with the host timing the plugin's calls. Each commit's DLL
# is built once, in build/bench-wine/dll-COMMIT, with this tree's compiler: the same for all (the
# baseline's own asked for the -posix one, which is no longer installed).
BASELINE ?= 1fb0832
PREVIOUS ?= 218ec31
BENCH_WINE_RUNS ?= 15
BENCH_WINE_PROFILE_RUNS ?= 3
BENCH_WINE_DIR := $(abspath $(BUILD))/bench-wine

.PHONY: bench-wine
bench-wine: dist
	@$(MAKE) --no-print-directory $(WINE_PREFIX)/system.reg
	@builds="this=$(abspath dist/PellucanOrvisten.asi)" && \
	  for commit in $(PREVIOUS) $(BASELINE); do \
	    base=$$(git rev-parse --short=12 "$$commit^{commit}") && dir=$(BENCH_WINE_DIR)/dll-$$base && \
	    if [ ! -f $$dir/PellucanOrvisten.asi ]; then \
	      echo "Building the DLL of $$commit in $$dir" && rm -rf $$dir && mkdir -p $$dir/src && \
	      git archive $$base | tar -x -C $$dir/src && \
	      cmake --no-warn-unused-cli -S $$dir/src -B $$dir/build -G Ninja \
	        -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64.cmake) -DCMAKE_BUILD_TYPE=Release >/dev/null && \
	      cmake --build $$dir/build -j $(JOBS) --target PellucanOrvisten >/dev/null && \
	      cp $$dir/build/PellucanOrvisten.asi $$dir/PellucanOrvisten.asi || exit 1; \
	    fi && \
	    builds="$$builds $$commit=$$dir/PellucanOrvisten.asi"; \
	  done && \
	  $(WINE_ENV) tools/bench-wine.sh $(abspath $(WINDOWS))/orvisten-host.exe $(BENCH_WINE_DIR) $(BENCH_WINE_RUNS) \
	    $(BENCH_WINE_PROFILE_RUNS) $$builds

# `make bench-model-change-wine`: the shipped DLL under Wine, a frame that changes the player's
# model carrying no weapon, 20 fitted out and every weapon so, beside a frame of the open menu:
# BENCH_WINE_RUNS runs of 20 frames each, then BENCH_WINE_PROFILE_RUNS runs with the host timing
# the natives, for the plugin's own time. `ALSO="name=path/to/PellucanOrvisten.asi ..."` measures
# other builds beside it.
ALSO ?=

.PHONY: bench-model-change-wine
bench-model-change-wine: dist
	@$(MAKE) --no-print-directory $(WINE_PREFIX)/system.reg
	@$(WINE_ENV) tools/bench-model-change-wine.sh $(abspath $(WINDOWS))/orvisten-host.exe $(BENCH_WINE_DIR)/model-change \
	  $(BENCH_WINE_RUNS) $(BENCH_WINE_PROFILE_RUNS) this=$(abspath dist/PellucanOrvisten.asi) $(ALSO)
