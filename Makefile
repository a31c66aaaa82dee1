# Front door: `make run` plays the game, `make test` runs the test suite.
JOBS ?= $(shell nproc)

.PHONY: setup build run test asan fuzz bench package package-test web serve web-test clean
setup:
	./scripts/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/spirehold

test: build
	ctest --preset release

asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# A Debian package of the release build (build/release/spirehold_*.deb).
package: build
	cmake --build --preset release --target package

# Installs the package into a scratch root and plays a wave with the installed binary.
package-test: package
	./scripts/package_test.sh build/release

# Every fuzz target (clang's libFuzzer, address and undefined sanitizers), FUZZ_SECONDS in all
# shared among them.
FUZZ_SECONDS ?= 120
fuzz: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	./fuzz/run.sh $(FUZZ_SECONDS)

bench: build
	./build/release/spirehold-bench

# The browser build (Debian's emscripten): build/web/ holds the page, its .js, .wasm and .data.
EMENV = NODE_PATH=/usr/share/nodejs
web: setup
	$(EMENV) emcmake cmake -S web -B build/wasm -G Ninja >/dev/null
	$(EMENV) cmake --build build/wasm -j $(JOBS)

serve: web
	python3 scripts/serve_web.py build/web 127.0.0.1 8000

# The browser store under node, the wasm headless play against the native one, and the page
# in headless Chromium.
web-test: build web
	node --no-experimental-fetch build/wasm/spirehold-web-tests.js
	tests/web/same_play_test.sh build/release/spirehold build/wasm/spirehold-headless.js
	python3 tests/web/browser_test.py build/web

clean:
	rm -rf build
