// Where the tests find the repository, the browser build and the browser.

import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const webDir = process.env.ZELBAR_WEB_DIR ?? path.join(repoRoot, 'build/web/dist');
export const chromiumPath = process.env.ZELBAR_CHROMIUM ?? '/usr/bin/chromium';
export const screenshotDir = path.join(repoRoot, 'docs/screenshots');

// What the browser tests lack on this machine, or '' when nothing.
export function missingForBrowserTests() {
  if (!existsSync(chromiumPath)) return `no Chromium at ${chromiumPath}`;
  if (!existsSync(path.join(webDir, 'zelbar.html'))) return `no browser build in ${webDir} (scripts/build-web.sh)`;
  return '';
}
