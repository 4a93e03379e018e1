// The play-script harness in the page, as the native program's --script:
//   index.html?script=PATH&set=NAME=VALUE&seed=N&privacy-url=URL[&simulate-services=1][&render=1]
//     [&frame-costs=1]
// PATH is fetched from beside the page (with the files it includes), the game plays it headless on
// the virtual clock, the report goes to the console and the title becomes "exit N", N the native
// exit code (0 all held, 1 a failure, 2 a script error).
'use strict';

window.sudrovanHarness = (() => {
  const folder = '/harness';

  const fill = (text, values) =>
    text.replace(/\$\{([A-Za-z_][A-Za-z0-9_]*)\}/g, (all, name) => (name in values ? values[name] : all));

  // The script and every file it includes, at the same places under /harness as beside the page.
  const fetchScript = async (FS, path, values, depth) => {
    const response = await fetch(path, { cache: 'no-store' });
    if (!response.ok) throw new Error(`${path}: HTTP status ${response.status}`);
    const text = await response.text();
    const target = `${folder}/${path}`;
    FS.mkdirTree(target.slice(0, target.lastIndexOf('/')));
    FS.writeFile(target, text);
    if (depth >= 8) return;
    const base = path.includes('/') ? path.slice(0, path.lastIndexOf('/') + 1) : '';
    for (const line of text.split('\n')) {
      const m = /^\s*include\s+(\S+)\s*$/.exec(line);
      if (m) await fetchScript(FS, base + fill(m[1], values), values, depth + 1);
    }
  };

  const play = async (Module, params) => {
    const FS = Module.FS;
    const script = params.get('script').replace(/^\/+/, '');
    const values = {};
    const args = ['--headless', '--script', `${folder}/${script}`, '--data-dir', '/harness-data'];
    for (const set of params.getAll('set')) {
      const eq = set.indexOf('=');
      if (eq > 0) values[set.slice(0, eq)] = set.slice(eq + 1);
      args.push('--set', set);
    }
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    if (params.has('privacy-url')) args.push('--privacy-url', params.get('privacy-url'));
    if (params.get('simulate-services') === '1') args.push('--simulate-services');
    // Every frame drawn off screen and timed (the page's benchmark).
    if (params.get('render') === '1') args.push('--render');
    // ... and every frame's cost listed at the end, as the native program's --frame-costs.
    if (params.get('frame-costs') === '1') args.push('--frame-costs');
    try {
      await fetchScript(FS, script, values, 0);
    } catch (e) {
      console.error(`harness: cannot fetch the script: ${e.message || e}`);
      document.title = 'exit 2';
      return;
    }
    FS.mkdirTree('/harness-data');
    // The run takes the page's thread until it ends; main sets the title itself.
    setTimeout(() => {
      const start = performance.now();
      Module.callMain(args);
      window.sudrovanRunMs = performance.now() - start;
    }, 0);
  };

  return { play };
})();
