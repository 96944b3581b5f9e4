// The browser's outside doors, recorded instead of used: new tabs, the share sheet and the clipboard.
'use strict';

window.fakeBrowser = { opened: [], clipboard: [], blockPopups: false };

(function () {
  // A tab that records where it was sent and whether it was closed.
  function fakeTab(url) {
    var tab = { url: url, closed: false, close: function () { tab.closed = true; } };
    tab.location = {};
    Object.defineProperty(tab.location, 'href', { set: function (u) { tab.url = u; fakeBrowser.opened.push(u); } });
    tab.document = { title: '', body: { style: {}, textContent: '' } };
    return tab;
  }
  window.open = function (url) {
    if (fakeBrowser.blockPopups) return null;
    fakeBrowser.opened.push(String(url));
    return fakeTab(String(url));
  };
  // No share sheet here, so sharing falls back to the clipboard.
  Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });
  Object.defineProperty(navigator, 'clipboard', {
    configurable: true,
    value: { writeText: function (text) { fakeBrowser.clipboard.push(text); return Promise.resolve(); } },
  });
})();
