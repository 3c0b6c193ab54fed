# Hunter's Trail: `make play` builds the game, writes the data set and starts the game;
# `make test` builds and runs the whole suite (normal build, and beside its tests ASan + UBSan);
# `make bench`. `make windows` cross-builds the Windows zip and installer; `make test-windows` runs
# their tests under wine.
# `make web` builds the game for browsers; `make play-web` serves it; `make test-web` tests it.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WIN_BUILD  ?= build-win
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8027
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# CTest slots: twice the jobs, since the end-to-end tests take one slot each and mostly wait on
# the screen, while the tests that compute take two (CMakeLists.txt, HT_COMPUTE_SLOTS).
CTEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

# A compiler cache when one is installed. Paths are hashed relative to the tree and the build
# folder is left out, so a clone at another path is served from the objects of this one.
ifneq ($(shell command -v ccache 2>/dev/null),)
LAUNCHER := -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif

.PHONY: all deps deps-windows configure build play test test-normal test-normal-build test-normal-run test-asan bench fuzz soak format clean \
        install package screenshots windows windows-configure test-windows \
        deps-web web-configure web play-web test-web

all: build

deps:
	@scripts/setup-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game and its data set, not the tests and benchmarks.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target hunters-trail data
	cd $(BUILD)/data && ../hunters-trail

# The sanitizer build compiles and runs its tests beside the normal build's tests, at a lower
# priority, in the time those spend waiting on the screen; its output follows theirs.
test: deps test-normal-build
	@mkdir -p $(ASAN_BUILD)
	@echo "make test: the sanitizer build runs beside these tests, into $(ASAN_BUILD)/test.log"
	@( nice -n 10 $(MAKE) --no-print-directory test-asan >$(ASAN_BUILD)/test.log 2>&1 ) & asan=$$!; \
	 normal=0; $(MAKE) --no-print-directory test-normal-run || normal=$$?; \
	 sanitized=0; wait $$asan || sanitized=$$?; \
	 echo "---- the sanitizer build ($(ASAN_BUILD)/test.log) ----"; cat $(ASAN_BUILD)/test.log; \
	 [ $$normal -eq 0 ] || echo "make test: the normal build's tests failed"; \
	 [ $$sanitized -eq 0 ] || echo "make test: the sanitizer build or its tests failed"; \
	 [ $$normal -eq 0 ] && [ $$sanitized -eq 0 ]

test-normal: test-normal-build test-normal-run

# The test builds compile with -Werror; the play build keeps whatever its cache says (off).
test-normal-build: configure
	cmake -S . -B $(BUILD) -DHT_WERROR=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test-normal-run:
	cd $(BUILD) && ctest --output-on-failure -j $(CTEST_JOBS)

# The sanitizer build reads the normal build's data set rather than writing it again; the source
# checks ran in the normal build.
test-asan: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target data
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHT_SANITIZE=ON -DHT_WERROR=ON -DHT_BUILD_BENCH=OFF \
	  -DHT_SHARED_DATA_DIR=$(abspath $(BUILD))/data $(LAUNCHER) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(CTEST_JOBS) -LE 'e2e|lint'

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target bench data
	$(BUILD)/bench

# Runs each fuzz target for FUZZ_SECONDS (or FUZZ_LIMIT, say -runs=10000000) with libFuzzer
# (clang), under ASan + UBSan and with libFuzzer's memory limits, so that a memory blow-up is a
# finding like a crash. A finding's input goes into fuzz/corpus/<target>/, which make test replays.
FUZZ_TARGETS ?= fuzz_map fuzz_bmp fuzz_tga fuzz_pcx fuzz_psd fuzz_wav fuzz_palette fuzz_save fuzz_demo fuzz_sizes
FUZZ_FLAGS ?= -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10
FUZZ_LIMIT ?= -max_total_time=$(FUZZ_SECONDS)
fuzz: deps
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DHT_SANITIZE=ON -DHT_LIBFUZZER=ON -DHT_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$t && cp -n fuzz/corpus/$$t/* $(FUZZ_BUILD)/corpus-$$t/ ; \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(FUZZ_BUILD)/$$t $(FUZZ_FLAGS) \
	    -artifact_prefix=fuzz/corpus/$$t/ $(FUZZ_LIMIT) \
	    $(FUZZ_BUILD)/corpus-$$t || exit 1; \
	done

# Windows: the SDL family is built from Debian's sources once (kept in $(WIN_BUILD)/prefix);
# the data set is the Linux generator's.
deps-windows:
	@scripts/setup-deps --windows

windows-configure: deps-windows configure
	cmake --build $(BUILD) -j $(JOBS) --target data dist
	JOBS=$(JOBS) scripts/build-win-deps $(WIN_BUILD)
	@test -f $(WIN_BUILD)/CMakeCache.txt || cmake -S . -B $(WIN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DHT_WIN_PREFIX=$(abspath $(WIN_BUILD))/prefix \
	  -DHT_HOST_DATA_DIR=$(abspath $(BUILD))/data

windows: windows-configure
	cmake --build $(WIN_BUILD) -j $(JOBS) --target windows-zip windows-installer

# The wine prefix is made once before the tests, which would otherwise all make it at once.
test-windows: windows
	cmake -S . -B $(WIN_BUILD) -DHT_WERROR=ON >/dev/null
	cmake --build $(WIN_BUILD) -j $(JOBS)
	WINEPREFIX=$(abspath $(WIN_BUILD))/wine WINEDEBUG=-all wineboot -i
	cd $(WIN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The web: the SDL family is built for WebAssembly from Debian's sources once (kept in
# $(WEB_BUILD)/prefix); the data set is the Linux generator's. The site is $(WEB_BUILD)/site.
WEB_ENV = NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
deps-web:
	@scripts/setup-deps --web

web-configure: deps-web configure
	cmake --build $(BUILD) -j $(JOBS) --target data
	JOBS=$(JOBS) scripts/build-web-deps $(WEB_BUILD)
	@test -f $(WEB_BUILD)/CMakeCache.txt || $(WEB_ENV) cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DHT_WEB_PREFIX=$(abspath $(WEB_BUILD))/prefix \
	  -DHT_HOST_DATA_DIR=$(abspath $(BUILD))/data

web: web-configure
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target site

play-web: web
	node tests/web/serve.js $(WEB_BUILD)/site $(WEB_PORT)

# The unit suites under node, then the page in headless Chromium (puppeteer-core from npm).
# -Werror is set before the first build, so the game is compiled once.
test-web: web-configure
	$(WEB_ENV) cmake -S . -B $(WEB_BUILD) -DHT_WERROR=ON >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	mkdir -p $(WEB_BUILD)/npm && cp tests/web/package.json tests/web/package-lock.json $(WEB_BUILD)/npm/
	cd $(WEB_BUILD)/npm && npm ci --no-audit --no-fund --loglevel=error
	cmake --build $(BUILD) -j $(JOBS) --target hunters-trail
	cd $(WEB_BUILD) && $(WEB_ENV) ctest --output-on-failure -j $(JOBS)
	@grep -h '^measured: ' $(WEB_BUILD)/Testing/Temporary/LastTest.log || true

# Installing: make install PREFIX=/usr/local DESTDIR=; make package writes the Debian package
# into $(BUILD); make screenshots retakes docs/screenshots from the real game under Xvfb.
PREFIX  ?= /usr/local
DESTDIR ?=

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

screenshots: build
	scripts/screenshots $(BUILD)/hunters-trail $(BUILD)/data docs/screenshots

# Lays out every tracked C++ file the house way (.clang-format).
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(WEB_BUILD)
