#!/usr/bin/env bash
# Renews the window screenshots in docs/screenshots/, taken by the game itself through the
# end-to-end screenshot tests, which also check their layout: window-WxH-LANG.png, a level in play
# at each window size the layout is checked at (the HUD against the lot), and
# popup-NAME-LANG-WxH.png, the settings drawer, the gift-code, rating, follow and wheel popups upright and
# sideways (each popup on screen, its buttons apart, nothing over it, clear of the banner). Needs
# the dev build and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target e2e_tests zelbar >/dev/null
ZELBAR_SCREENSHOT_DIR="$PWD/docs/screenshots" build/dev/tests/e2e_tests \
  --gtest_filter='Windows/ScreenshotLayout.*:Popups/PopupScreenshot.*' ||
  echo "window-screenshots: the layout check failed for some pictures (see above); pictures kept"
