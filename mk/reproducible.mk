# The release is the same bytes when made again (part of `make test`): the DLL and the add-on check
# built a second time in another folder, and the zip made a second time from them, are compared
# with dist/.
REPRO_DIR := $(BUILD)/reproduce
REPRO_WINDOWS := $(REPRO_DIR)/windows-second-build

.PHONY: test-reproducible
TEST_STEPS += test-reproducible

test-reproducible: package
	@cmake --no-warn-unused-cli -S . -B $(REPRO_WINDOWS) $(WINDOWS_CMAKE_ARGS) >/dev/null
	@cmake --build $(REPRO_WINDOWS) -j $(JOBS) --target PellucanOrvisten PellucanOrvisten-check >/dev/null
	@packaging/check-reproducible.sh dist/PellucanOrvisten.asi $(REPRO_WINDOWS)/PellucanOrvisten.asi \
	  dist/PellucanOrvisten-check.exe $(REPRO_WINDOWS)/PellucanOrvisten-check.exe $(PACKAGE) $(SOURCE_DATE_EPOCH) $(REPRO_DIR)
