# The release is the same bytes when made again (part of `make test`): the DLL and the add-on check
# built a second time in another folder, and the zip made a second time from them, are compared
# with dist/.
REPRO_DIR := $(BUILD)/reproduce
REPRO_WINDOWS := $(REPRO_DIR)/windows-second-build

.PHONY: test-reproducible
TEST_STEPS += test-reproducible

test-reproducible: package
	$(call heading,make test-reproducible: the DLL and the check built again elsewhere$(comma) the zip made again)
	@cmake --no-warn-unused-cli -S . -B $(REPRO_WINDOWS) $(WINDOWS_CMAKE_ARGS) >/dev/null
	@$(PROGRESS) --log $(REPRO_DIR)/second-build.log "the second build" \
	  cmake --build $(REPRO_WINDOWS) -j $(JOBS) --target PellucanOrvisten PellucanOrvisten-check \
	  || { cat $(REPRO_DIR)/second-build.log; exit 1; }
	@packaging/check-reproducible.sh dist/PellucanOrvisten.asi $(REPRO_WINDOWS)/PellucanOrvisten.asi \
	  dist/PellucanOrvisten-check.exe $(REPRO_WINDOWS)/PellucanOrvisten-check.exe $(PACKAGE) $(SOURCE_DATE_EPOCH) $(REPRO_DIR)
