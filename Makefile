# Front door: `make run` plays the game, `make test` runs the test suite.
JOBS ?= $(shell nproc)

.PHONY: setup build run test asan bench clean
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

bench: build
	./build/release/spirehold-bench

clean:
	rm -rf build
