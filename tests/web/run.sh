#!/bin/sh
# The browser build's tests, for ctest:
#   run.sh build SOURCE_DIR   the page, by scripts/web.sh (incremental)
#   run.sh test FILE          one file of tests in node's test runner
# Either is skipped (status 77) where the browser build's tools are not
# installed; ./test installs them first (scripts/web.sh --deps).
set -eu
missing=""
for tool in emcc chromium node; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "skipped: not installed:$missing (scripts/web.sh --deps installs them)"
  exit 77
fi
case "$1" in
  build)
    exec "$2/scripts/web.sh"
    ;;
  test)
    if [ ! -d "$ZOR_SOURCE_DIR/tests/web/node_modules" ]; then
      echo "skipped: the tests' Node.js modules are not installed (scripts/web.sh --deps installs them)"
      exit 77
    fi
    exec node --test "$2"
    ;;
esac
echo "usage: run.sh build SOURCE_DIR | test FILE" >&2
exit 2
