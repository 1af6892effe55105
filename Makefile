# make run   builds and runs the main job (kvmain on its demo script)
# make test  builds everything with the sanitizers and warnings as errors, and runs every test;
#            the screen shows the tests that fail, with their output, and the summary
# make references  runs the picture tests so that each writes its approved reference picture
#            (testdata/reference/ beside the test) instead of comparing with it; look at every
#            changed picture before committing it
# make fuzz  builds the fuzz targets with clang and fuzzes each for FUZZ_SECONDS (fuzz/run.sh)
# Both keep the build's output in build/run.log or build/test.log (the tests' whole output too).
JOBS ?= $(shell nproc)
APT_PACKAGES := cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libcrypt-dev \
                ncal coreutils omniorb omniorb-nameserver libomniorb4-dev omniidl omniorb-idl pkg-config \
                xvfb xfonts-base xfonts-75dpi xfonts-100dpi xfonts-scalable libx11-dev libpng-dev \
                libcairo2-dev libfontconfig-dev fonts-urw-base35 poppler-utils \
                clang-14 libclang-rt-14-dev xclip xdotool python3 gretl-data liblapack-dev

FUZZ_SECONDS ?= 60

.PHONY: run test references fuzz deps clean

deps:
	@missing=""; for p in $(APT_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "missing packages; run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

# The build's own output goes to build/run.log and build/test.log; the screen shows its
# progress, and the log's last lines when a step fails.
LOGGED := bash cmake/logged.sh

# The commands that run something, one variable each, so that a wrapper can be put around them.
# Both run under cmake/with-xvfb.sh: it uses DISPLAY, or starts Xvfb on a free display and stops it.
# ctest's whole output goes to build/test.log; the screen shows the failures and the summary.
XVFB     := bash cmake/with-xvfb.sh
RUN_CMD  := $(XVFB) ./build/run/bin/kvmain --script host/kvmain/demo.kvs
TEST_CMD := $(XVFB) bash cmake/ctest-quiet.sh build/test.log \
            --test-dir build/test -j$(JOBS) --output-on-failure --timeout 600

run: deps
	@mkdir -p build && : > build/run.log
	@$(LOGGED) build/run.log "configuring build/run" \
	  cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_TESTS=OFF -DKV_BENCH=OFF
	@$(LOGGED) build/run.log "building build/run" cmake --build build/run -j$(JOBS)
	@# kvmain writes into folders that are there; the demo's pictures and prints go into these.
	@mkdir -p build/run/pixel build/run/print
	@$(RUN_CMD)

test: deps
	@mkdir -p build && : > build/test.log
	@$(LOGGED) build/test.log "configuring build/test" \
	  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_WERROR=ON
	@$(LOGGED) build/test.log "building build/test" cmake --build build/test -j$(JOBS)
	@$(TEST_CMD)

# The tests that compare a picture with its reference; with KV_WRITE_REFERENCES set each writes
# the reference instead (graphics/core/pictures_testing.h).
PICTURE_TESTS := ^(Pictures\.|PresetSheet\.|PageAids\.ADrawingPage|Insets\.APresentationPageShowsItsEmptyPlaceholders|TextPage\.APageOfText|Slideshow\.|InsetRender\.EachThumbnail|OutlinePaste\.TheOutlineRenders|Kvmain\.TheSlidesMatchTheirReferences|Kvmain\.EachPrintKindMatchesItsReference|Kvmain\.PixelPictureHasTheLocationBox|PxPictures\.|ChartGallery\.)

references: deps
	@mkdir -p build && : > build/test.log
	@$(LOGGED) build/test.log "configuring build/test" \
	  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_WERROR=ON
	@$(LOGGED) build/test.log "building build/test" cmake --build build/test -j$(JOBS) --target graphics_tests library_tests kvmain
	@KV_WRITE_REFERENCES=1 $(TEST_CMD) -R '$(PICTURE_TESTS)'
	@git status --short -- '*/testdata/reference/*'

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run.sh

clean:
	rm -rf build
