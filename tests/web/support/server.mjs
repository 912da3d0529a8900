// zelbar-server serving a browser build (--web) and the sample content on a loopback port the
// system picks, for one test file or one run of the figures. Stopped with stop(), or at the
// latest when this node process exits.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { repoRoot } from './paths.mjs';

const kListening = /listening on (http:\/\/[^\s]+)/;

export async function startServer(webDir) {
  const program =
    process.env.ZELBAR_SERVER_PROGRAM ?? path.join(repoRoot, 'build/dev/src/server/zelbar-server');
  const runDir = mkdtempSync(path.join(tmpdir(), 'zelbar-web-'));
  const child = spawn(
    program,
    ['--content', path.join(repoRoot, 'assets/server'), '--web', webDir, '--listen', '127.0.0.1:0',
     '--database', path.join(runDir, 'server.sqlite'), '--rate-limit', '0'],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  const url = await new Promise((resolve, reject) => {
    child.on('error', (error) => reject(new Error(`cannot start ${program}: ${error.message}`)));
    child.on('exit', (code) => reject(new Error(`${program} ended (${code}) before listening:\n${log}`)));
    child.stderr.on('data', (chunk) => {
      log += chunk;
      const found = kListening.exec(log);
      if (found) resolve(found[1] + '/');
    });
  });
  child.removeAllListeners('exit');
  const killOnExit = () => child.kill('SIGTERM');
  process.once('exit', killOnExit);
  return {
    url,
    log: () => log,
    async stop() {
      process.removeListener('exit', killOnExit);
      if (child.exitCode === null) {
        const ended = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await ended;
      }
      rmSync(runDir, { recursive: true, force: true });
    },
  };
}
