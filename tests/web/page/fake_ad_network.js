// A stand-in for the advertising network's loader and its rewarded-block manager, served in place of
// the network's script. Each block plays the next script of fakeBlocks.blocks: "reward" (rewarded),
// "refuse" (closed without a reward; the page decides 1.5 s later) or "silent" (no answer at all).
'use strict';

window.fakeBlocks = window.fakeBlocks || { blocks: [], rendered: [] };

window.Ya = {
  Context: {
    AdvManager: {
      getPlatform: function () { return 'desktop'; },
      render: function (options) {
        fakeBlocks.rendered.push({ blockId: options.blockId, type: options.type, platform: options.platform });
        var script = fakeBlocks.blocks.shift() || 'silent';
        setTimeout(function () {
          if (script === 'reward') options.onRewarded(true);
          if (script === 'refuse') {
            options.onError({ type: 'warning', message: 'a warning changes nothing' });
            options.onClose();
          }
        }, 10);
      },
    },
  },
};

// As the real loader does: run what was queued, then run every later push at once.
(function () {
  var queued = Array.isArray(window.yaContextCb) ? window.yaContextCb : [];
  window.yaContextCb = { push: function (fn) { fn(); } };
  queued.forEach(function (fn) { fn(); });
})();
