# Front door: `make run` plays the game, `make test` runs the test suite.
JOBS ?= $(shell nproc)
# Each target installs only the Debian packages its own purpose needs (game, test, web, fuzz).
SETUP = ./scripts/setup.sh
# WERROR=ON makes any warning fail the build (.ci/run sets it).
WERROR ?= OFF
PRESET_FLAGS = -DSPIREHOLD_WERROR=$(WERROR)

.PHONY: setup game build run test asan fuzz bench package package-test web serve web-test web-test-node web-test-page clean
setup:
	$(SETUP)

# The game alone: what `make run` needs, nothing of the tests or benchmarks.
game:
	$(SETUP) game
	cmake --preset release $(PRESET_FLAGS) >/dev/null
	cmake --build --preset release -j $(JOBS) --target spirehold

run: game
	./build/release/spirehold

# Everything of the release preset but the benchmarks (`make bench`): the game and the tests.
build:
	$(SETUP) game test
	cmake --preset release $(PRESET_FLAGS) >/dev/null
	cmake --build --preset release -j $(JOBS)

test: build
	ctest --preset release

# The sanitizer tree is clang's, shared with the fuzz targets, so its libraries build once.
asan:
	$(SETUP) game test fuzz
	cmake --preset asan $(PRESET_FLAGS) >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# A Debian package of the release build (build/release/spirehold_*.deb).
package: game
	cmake --build --preset release --target package

# Installs the package into a scratch root and plays a wave with the installed binary.
package-test: package
	./scripts/package_test.sh build/release

# Every fuzz target (clang's libFuzzer, address and undefined sanitizers), FUZZ_SECONDS in all
# shared among them.
FUZZ_SECONDS ?= 120
fuzz:
	$(SETUP) game fuzz
	cmake --preset fuzz $(PRESET_FLAGS) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	./fuzz/run.sh $(FUZZ_SECONDS)

bench:
	$(SETUP) game test
	cmake --preset release $(PRESET_FLAGS) >/dev/null
	cmake --build --preset release -j $(JOBS) --target spirehold-bench
	./build/release/spirehold-bench

# The browser build (Debian's emscripten), preset `web` of the same project: build/web/ holds
# the page, its .js, .wasm and .data; build/wasm the rest.
web:
	$(SETUP) game web
	@# A tree configured by the old separate web project cannot be reconfigured in place.
	@if grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/web$$' build/wasm/CMakeCache.txt; then rm -rf build/wasm; fi
	cmake --preset web $(PRESET_FLAGS) >/dev/null
	cmake --build --preset web -j $(JOBS)

serve: web
	python3 scripts/serve_web.py build/web 127.0.0.1 8000

# The browser store under node and the wasm headless play against the native one
# (web-test-node), then the page in headless Chromium (web-test-page).
web-test: web-test-node web-test-page
web-test-node: game web
	node --no-experimental-fetch build/wasm/spirehold-web-tests.js
	tests/web/same_play_test.sh build/release/spirehold build/wasm/spirehold-headless.js
web-test-page: web
	python3 tests/web/browser_test.py build/web

clean:
	rm -rf build
