# `make run`: the demo scenario under Wine with screenshots; `make package`: the release zip and
# the checksums.
PACKAGE := dist/PellucanOrvisten-$(VERSION).zip
PACKAGE_STAGE := $(BUILD)/package
# Every file in the zip carries this time: the last commit's, unless given.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct)

# `make run SCENARIO=my.scn ADDONS=my/ap_m.xml`: another key sequence, another add-on list.
SCENARIO ?= samples/demo.scn
ADDONS ?=
OUT ?= out
RUN_WORK := $(abspath $(BUILD))/run
RENDERER := $(abspath $(NATIVE))/orvisten-render
# The demo's checks are about the sample list; with only a list of one's own they are left out.
RUN_CHECKS := $(if $(and $(ADDONS),$(filter file,$(origin SCENARIO))),--no-checks)

.PHONY: render run test-demo package test-package

# The screenshot renderer alone, in the native build.
render: deps
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS) --target orvisten-render

# Wine's prefix comes from wine.mk, read after this file: made in the recipe, not as a prerequisite.
run: dist render
	@$(MAKE) --no-print-directory $(WINE_PREFIX)/system.reg
	@$(WINE_ENV) tools/render/play.sh $(abspath $(WINDOWS))/orvisten-host.exe $(abspath dist/PellucanOrvisten.asi) \
	  $(abspath $(SCENARIO)) $(abspath $(OUT)) $(RUN_WORK) $(RENDERER) $(if $(ADDONS),$(abspath $(ADDONS))) $(RUN_CHECKS)

# The demo as `make test` sees it: every check of it holds and every snapshot becomes a picture.
test-demo: dist render
	@$(MAKE) --no-print-directory $(WINE_PREFIX)/system.reg
	@$(WINE_ENV) tools/render/play.sh $(abspath $(WINDOWS))/orvisten-host.exe $(abspath dist/PellucanOrvisten.asi) \
	  $(abspath samples/demo.scn) $(abspath $(BUILD))/demo $(RUN_WORK) $(RENDERER) >$(BUILD)/demo.log \
	  || { cat $(BUILD)/demo.log; exit 1; }
	@for shot in 1-menu-page-1 2-patch-applied 3-page-2-selected 4-model-changed 5-companion-spawned \
	  6-group-full 7-menu-closed 8-menu-21-9 9-menu-16-10 10-wasted 11-respawned 12-long-name-selected \
	  13-long-name-4-3; do \
	  test -s $(BUILD)/demo/$$shot.png || { echo "test-demo: no $$shot.png" >&2; exit 1; }; done
	@echo "demo ok: $(BUILD)/demo"

package: dist
	@packaging/make-zip.sh $(PACKAGE) dist/PellucanOrvisten.asi dist/PellucanOrvisten-check.exe packaging/README.txt \
	  $(SOURCE_DATE_EPOCH) $(PACKAGE_STAGE)
	@cd dist && sha256sum PellucanOrvisten.asi PellucanOrvisten-check.exe $(notdir $(PACKAGE)) >SHA256SUMS
	@echo "$(PACKAGE)"
	@echo "dist/SHA256SUMS"

test-package: package
	@packaging/check-package.sh $(PACKAGE) dist/PellucanOrvisten.asi dist/PellucanOrvisten-check.exe packaging/README.txt \
	  $(SOURCE_DATE_EPOCH)
	@cd dist && sha256sum --check --quiet SHA256SUMS && echo "SHA256SUMS ok: $$(cut -d' ' -f3 SHA256SUMS | tr '\n' ' ')"

TEST_STEPS += test-package test-demo
