#!/bin/sh
# ./play --web [--build-only]: builds the web version in build-web/ and, unless
# --build-only, serves it on 127.0.0.1 with Python's http.server.
# The game files and the benchmark's program are made by the native build
# (build/), which the web build copies beside the page.
set -e
cd "$(dirname "$0")/.."
sh scripts/ensure-packages.sh --web
build_only=false
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=true ;;
    *) echo "play --web: unknown argument $arg (only --build-only)" >&2; exit 2 ;;
  esac
done
if [ ! -f build-web/vexal.wasm ]; then
  echo "play: building the web version in build-web/ (the first time takes a few minutes)" >&2
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
NINJA_STATUS="play: [%f/%t] native " cmake --build build --target demo_programs bench_programs >&2
cmake --preset web >/dev/null
NINJA_STATUS="play: [%f/%t] web " cmake --build --preset web >&2
if $build_only; then
  echo "The web version is in build-web/: vexal.html, vexal.js, vexal.wasm and the demo in build-web/demo."
  exit 0
fi
# The first free port from 8080 on.
port=$(python3 -c '
import socket
for port in range(8080, 8180):
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
        except OSError:
            continue
        print(port)
        break')
echo "Vexal in the browser: http://127.0.0.1:$port/vexal.html"
echo "(the walkthrough: http://127.0.0.1:$port/vexal.html?keys=walkthrough.keys; Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
