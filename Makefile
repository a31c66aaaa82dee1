# Front door: `make run` plays the game, `make test` runs the test suite.
JOBS ?= $(shell nproc)

.PHONY: setup build run test asan bench package package-test clean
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

bench: build
	./build/release/spirehold-bench

clean:
	rm -rf build
