// The page's side of the wasm module: where it draws, where its log goes, and the loading line.
// Loaded before vornix.js, which picks this Module object up.
'use strict';

var Module = (function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  // The canvas takes the keyboard, so Escape reaches the game as the back key; a right click or a long
  // press opens no menu over the board.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });
  // A lost WebGL context cannot be recovered by the game; reloading the page is the way back.
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    status.textContent = 'Графика недоступна. Обновите страницу.';
  }, false);

  return {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // Emscripten reports download progress as "Downloading data... (n/m)"; the player sees one line.
      status.textContent = text ? 'Загрузка…' : '';
    },
    onAbort: function () {
      status.textContent = 'Не удалось запустить игру. Обновите страницу.';
    },
  };
})();
