# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README, and a few conveniences.
.PHONY: test run bench fuzz build

# Installs what is missing, builds, runs every test twice (plain and under the
# address and undefined-behaviour sanitizers), the thread tests under
# ThreadSanitizer, and fuzzes the file reader for a minute.
test:
	scripts/run-tests

# Installs what is missing, builds and starts the editor.
run:
	scripts/run-editor

build:
	scripts/install-deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $$(nproc)

# Every benchmark, from an optimised build of its own (build-release/).
bench:
	scripts/run-benchmarks

# Fuzzes the file reader for FUZZ_SECONDS (default 600) in the sanitizer build.
fuzz:
	scripts/install-deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-14 \
		-DCMAKE_CXX_COMPILER=clang++-14 -DZORVALIT_SANITIZE=ON -DZORVALIT_FUZZ=ON >/dev/null
	cmake --build build-asan -j $$(nproc) --target load_fuzzer
	scripts/fuzz-load $${FUZZ_SECONDS:-600} build-asan
