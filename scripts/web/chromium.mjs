// Debian's Chromium, headless, through playwright-core from the web cache (scripts/web/play
// installs it there from npm; Playwright never downloads a browser of its own here).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const cache = process.env.SUDROVAN_WEB_CACHE || path.join(os.homedir(), '.cache/sudrovan-web');

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

export async function launchChromium(extraArgs = []) {
  const require = createRequire(path.join(cache, 'node', 'package.json'));
  const { chromium } = require('playwright-core');
  const args = [
    // Nothing leaves this machine: every name but the loopback's fails to resolve.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=no-user-gesture-required',
    ...extraArgs,
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}
