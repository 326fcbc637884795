# The two commands of the README, and a few conveniences.
.PHONY: test run bench fuzz build

# Installs what is missing, builds, runs every test twice (plain and under the
# sanitizers) and fuzzes the file reader for a minute.
test:
	scripts/run-tests

# Installs what is missing, builds and starts the editor.
run:
	scripts/run-editor

build:
	scripts/install-deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $$(nproc)

bench: build
	scripts/run-benchmarks

fuzz:
	scripts/fuzz-load $${SECONDS:-600}
