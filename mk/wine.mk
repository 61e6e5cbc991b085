# The shipped .asi: its PE tables and version resource (and the check of that check), then under
# Wine the plugin's reading of the add-on list against the C runtime's text mode, the scenarios'
# directive reference against the host's table, and every scenario against our ScriptHookV.dll.
WINE_PREFIX := $(abspath $(BUILD))/wineprefix
WINE_OUT := $(abspath $(BUILD))/wine
# No display here: keep Wine from offering to install Mono and Gecko, which would open windows.
WINE_ENV := WINEDEBUG=-all WINEPREFIX=$(WINE_PREFIX) WINEDLLOVERRIDES="mscoree,mshtml="

.PHONY: test-wine
TEST_STEPS += test-wine

$(WINE_PREFIX)/system.reg:
	@echo "Creating the Wine prefix $(WINE_PREFIX) (once for this build folder; 10 to 30 s)"
	@$(WINE_ENV) $(PROGRESS) "creating the Wine prefix" sh -c 'wineboot -i >/dev/null 2>&1 && wineserver -w' \
	  || { echo "wineboot failed" >&2; exit 1; }

test-wine: dist $(WINE_PREFIX)/system.reg
	$(call heading,make test-wine: the shipped files' PE tables$(comma) then the scenarios under Wine)
	@tests/dll/check_pe.sh dist/PellucanOrvisten.asi $(VERSION)
	@tests/dll/check_pe_test.sh dist/PellucanOrvisten.asi $(VERSION)
	@tests/dll/check_pe.sh dist/PellucanOrvisten-check.exe $(VERSION) tests/dll/check-imports.allow
	@mkdir -p $(WINE_OUT)
	@$(WINE_ENV) wine $(abspath $(WINDOWS))/text-mode-read-test.exe $(WINE_OUT)/text-mode
	@$(WINE_ENV) tests/scenarios/directives.sh $(abspath $(WINDOWS))/orvisten-host.exe
	@$(WINE_ENV) tests/scenarios/directives_test.sh $(abspath $(WINDOWS))/orvisten-host.exe
	@$(WINE_ENV) tests/scenarios/run.sh $(abspath $(WINDOWS))/orvisten-host.exe \
	  $(abspath dist/PellucanOrvisten.asi) $(WINE_OUT) $(abspath dist/PellucanOrvisten-check.exe)
