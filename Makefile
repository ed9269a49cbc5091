# Every target installs the Debian packages it needs on first use, then configures and builds.

BUILD_PACKAGES := cmake ninja-build g++ pkg-config nlohmann-json3-dev libcli11-dev libstb-dev \
                  libglfw3-dev libgles-dev libegl-dev libopenal-dev libenet-dev fonts-dejavu-core
TEST_PACKAGES  := libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev xvfb xauth xdotool dpkg-dev \
                  clang libclang-rt-14-dev
# dpkg-shlibdeps (dpkg-dev) works out the package's library dependencies.
PACKAGE_PACKAGES := dpkg-dev
# The web build (Debian's Emscripten runs on node; fonttools cuts the font down) and its tests in
# a real browser, driven by npm's playwright-core (tests/web/package.json).
WEB_PACKAGES   := emscripten fonttools nodejs
BROWSER_PACKAGES := chromium
JOBS ?= $(shell nproc)

.PHONY: play test fuzz soak bench build install package web serve-web test-web deps-build deps-test \
        deps-package deps-web deps-browser sim-demo format

play: deps-build build
	@if [ -n "$$DISPLAY" ] && ./build/default/app/holdout play --help >/dev/null 2>&1; then \
	    ./build/default/app/holdout play; \
	else \
	    echo "No window to open here: running the headless demo (level 1, every hero steered by the partner logic)."; \
	    rm -f build/demo-progress.json; \
	    ./build/default/app/holdout sim --scene Game_level1 --players 1 --autopilot --waves --seconds 900 \
	        --store build/demo-progress.json; \
	fi

# The sanitizer build also holds the fuzz harnesses and plays the soak; make test runs both briefly.
FUZZ_SECONDS ?= 120
TEST_FUZZ_SECONDS ?= 20

test: deps-build deps-test
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default
	./build/default/app/holdout check-data
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz
	SOAK_LEVELS=6 SOAK_LONG=4 SOAK_SECONDS=120 JOBS=$(JOBS) scripts/soak
	@$(MAKE) --no-print-directory test-web

# The browser tests and the node run of `holdout sim` (against the native build's), on the one web build.
test-web: web deps-browser
	@scripts/ensure-node-modules tests/web
	node --test-reporter=tap tests/web/browser.test.mjs

# Every fuzz harness for FUZZ_SECONDS (default 120) each; prints fuzz.<harness>.execs and .crashes.
fuzz: deps-build deps-test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target fuzz_harnesses
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz

# 200 levels under AddressSanitizer and UndefinedBehaviorSanitizer, 50 of them in one process.
soak: deps-build deps-test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target holdout
	JOBS=$(JOBS) scripts/soak

bench: deps-build deps-test build
	@for b in build/default/bench/bench_*; do [ -x "$$b" ] && HOLDOUT_DATA=$(CURDIR)/assets "$$b"; done

build:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

# build/web: index.html, holdout.js, holdout.wasm and holdout.data.
web: deps-build deps-web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The page on this machine only, for a person to open in a browser.
serve-web: web
	node web/serve.mjs build/web $(or $(PORT),8080)

# Installs the game under PREFIX (default /usr/local): the program, its data, a desktop entry and
# an icon. `make install PREFIX=$HOME/.local` installs for one user.
PREFIX ?= /usr/local
install: deps-build build
	cmake --install build/default --prefix $(PREFIX)

# A Debian package of the same installation, in build/default/package/.
package: deps-build deps-package build
	cd build/default && cpack -G DEB

deps-build:
	@scripts/ensure-packages $(BUILD_PACKAGES)

deps-test:
	@scripts/ensure-packages $(TEST_PACKAGES)

deps-web:
	@scripts/ensure-packages $(WEB_PACKAGES)

deps-browser:
	@scripts/ensure-packages $(BROWSER_PACKAGES)

deps-package:
	@scripts/ensure-packages $(PACKAGE_PACKAGES)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
