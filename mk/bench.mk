# `make bench`: the add-on scan and the whole catalogue build over generated lists, timed in a
# Release build. `BENCH_ARGS=--benchmark_repetitions=5` and the like go to Google Benchmark.
BENCH_DIR := $(BUILD)/bench
BENCH_ARGS ?=

.PHONY: bench
bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target catalogue_bench
	@$(BENCH_DIR)/catalogue_bench $(BENCH_ARGS)

# `make bench-wine`: the shipped DLL's first script slice under Wine against the DLL built from
# BASELINE (a commit; default the last one before the add-on list was streamed), runs alternating.
BASELINE ?= 1fb0832
BENCH_WINE_RUNS ?= 15
BENCH_WINE_DIR := $(abspath $(BUILD))/bench-wine

.PHONY: bench-wine
bench-wine: dist
	@$(MAKE) --no-print-directory $(WINE_PREFIX)/system.reg
	@base=$$(git rev-parse --short=12 '$(BASELINE)^{commit}') && dir=$(BENCH_WINE_DIR)/baseline-$$base && \
	  if [ ! -f $$dir/PellucanOrvisten.asi ]; then \
	    echo "Building the baseline DLL of $$base in $$dir" && rm -rf $$dir && mkdir -p $$dir/src && \
	    git archive $$base | tar -x -C $$dir/src && \
	    cmake --no-warn-unused-cli -S $$dir/src -B $$dir/build -G Ninja -DCMAKE_TOOLCHAIN_FILE=$$dir/src/cmake/mingw-w64.cmake \
	      -DCMAKE_BUILD_TYPE=Release >/dev/null && \
	    cmake --build $$dir/build -j $(JOBS) --target PellucanOrvisten >/dev/null && \
	    cp $$dir/build/PellucanOrvisten.asi $$dir/PellucanOrvisten.asi; \
	  fi && \
	  $(WINE_ENV) tools/bench-wine.sh $(abspath $(WINDOWS))/orvisten-host.exe $(abspath dist/PellucanOrvisten.asi) \
	    $$dir/PellucanOrvisten.asi $(BENCH_WINE_DIR) $(BENCH_WINE_RUNS)
