// Which of the two builds of the program this browser runs: the one with wasm SIMD (pixman's SSE2
// compositing) where the engine validates a SIMD instruction, else the plain one (Safari before
// 16.4, say). `?simd=0` forces the plain one. The service worker asks the same question.
'use strict';

self.sudrovanSimd = (() => {
  // (func (result v128) i32.const 0  i8x16.splat  i8x16.popcnt)
  const probe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10,
                                10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);
  try {
    return typeof WebAssembly === 'object' && WebAssembly.validate(probe);
  } catch (e) {
    return false;
  }
})();

if (typeof document !== 'undefined') {
  const forced = new URLSearchParams(location.search).get('simd');
  window.sudrovanProgram = self.sudrovanSimd && forced !== '0' ? 'sudrovan-simd' : 'sudrovan';
  // The program and its files are asked for at once, not only when its script has run.
  for (const [href, as, type] of [[`${window.sudrovanProgram}.wasm`, 'fetch', 'application/wasm'],
                                  ['sudrovan.data', 'fetch', ''],
                                  [`${window.sudrovanProgram}.js`, 'script', '']]) {
    const link = document.createElement('link');
    link.rel = 'preload';
    link.href = href;
    link.as = as;
    if (type) link.type = type;
    if (as === 'fetch') link.crossOrigin = 'anonymous';
    document.head.appendChild(link);
  }
}
