#!/usr/bin/env bash
# Renews the window screenshots in docs/screenshots/ (window-WxH-LANG.png): a level in play at
# each window size the layout is checked at, in English and Persian, taken by the game itself
# through the end-to-end screenshot test (which also checks the HUD against the lot). Needs the
# dev build and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target e2e_tests zelbar >/dev/null
ZELBAR_SCREENSHOT_DIR="$PWD/docs/screenshots" build/dev/tests/e2e_tests \
  --gtest_filter='Windows/ScreenshotLayout.*' || echo "window-screenshots: the layout check failed at some sizes (see above); pictures kept"
