# `make bench`: the add-on scan and the whole catalogue build over generated lists, timed in a
# Release build. `BENCH_ARGS=--benchmark_repetitions=5` and the like go to Google Benchmark.
BENCH_DIR := $(BUILD)/bench
BENCH_ARGS ?=

.PHONY: bench
bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target catalogue_bench
	@$(BENCH_DIR)/catalogue_bench $(BENCH_ARGS)
