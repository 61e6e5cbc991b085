# `make run`: the demo scenario under Wine with screenshots; `make package`: the release zip.
VERSION := $(shell sed -n '/^project/s/.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
PACKAGE := dist/PellucanOrvisten-$(VERSION).zip
PACKAGE_STAGE := $(BUILD)/package

.PHONY: render package test-package

# The screenshot renderer alone, in the native build.
render: deps
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS) --target orvisten-render

package: dist
	@rm -rf $(PACKAGE_STAGE) && mkdir -p $(PACKAGE_STAGE)
	@cp dist/PellucanOrvisten.asi $(PACKAGE_STAGE)/PellucanOrvisten.asi
	@sed 's/$$/\r/' packaging/README.txt > $(PACKAGE_STAGE)/README.txt
	@rm -f $(PACKAGE)
	@cd $(PACKAGE_STAGE) && zip -q -X $(abspath $(PACKAGE)) PellucanOrvisten.asi README.txt
	@echo "$(PACKAGE)"

test-package: package
	@packaging/check-package.sh $(PACKAGE) dist/PellucanOrvisten.asi packaging/README.txt

TEST_STEPS += test-package
