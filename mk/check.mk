# `make check-addons`: the players' add-on check, built natively, on a list and a game folder of
# one's own (ADDONS=path/to/ap_m.xml, GAME=folder holding PellucanOrvisten.asi), or on the usual
# places (USERPROFILE from the environment). Either may hold blanks.
GAME ?=

.PHONY: check-addons
check-addons: native
	@$(NATIVE)/PellucanOrvisten-check $(if $(ADDONS),"$$(realpath -m -- "$(ADDONS)")") \
	  $(if $(GAME),"$$(realpath -m -- "$(GAME)")")
