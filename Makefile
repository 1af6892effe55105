# make run   builds and runs the main job (kvmain on its demo script)
# make test  builds everything with the sanitizers and runs every test
JOBS ?= $(shell nproc)
APT_PACKAGES := cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libcrypt-dev \
                ncal coreutils omniorb omniorb-nameserver libomniorb4-dev omniidl omniorb-idl pkg-config \
                xvfb xfonts-base xfonts-75dpi xfonts-100dpi xfonts-scalable libx11-dev libpng-dev

.PHONY: run test deps clean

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

build/run/Makefile: deps
	cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null

run: deps build/run/Makefile
	cmake --build build/run -j$(JOBS)
	cmake/with-xvfb.sh ./build/run/bin/kvmain --script host/kvmain/demo.kvs

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON >/dev/null
	cmake --build build/test -j$(JOBS)
	cd build/test && ../../cmake/with-xvfb.sh ctest -j$(JOBS) --output-on-failure --timeout 600

clean:
	rm -rf build
