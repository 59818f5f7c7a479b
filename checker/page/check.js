// The page's own script: lists the files picked or dropped, runs the card
// check (its C++, compiled: Module) on them, and shows its report.
"use strict";
var Module = { onRuntimeInitialized: checkerReady };
var picked = null; // [{path, file}] of the folder picked, paths from inside it

function $(id) { return document.getElementById(id); }

function checkerReady() {
  var lines = Module.ccall("check_consoles", "string", [], []).split("\n");
  lines.forEach(function (line) {
    if (!line) return;
    var space = line.indexOf(" ");
    var option = document.createElement("option");
    option.value = line.slice(0, space);
    option.textContent = "GP2X " + line.slice(space + 1);
    $("console").appendChild(option);
  });
  $("console").addEventListener("change", check);
  $("at").addEventListener("change", check);
  $("folder").addEventListener("change", function () {
    // webkitRelativePath begins with the folder's own name.
    picked = Array.prototype.map.call($("folder").files, function (file) {
      var path = file.webkitRelativePath || file.name;
      return { path: path.slice(path.indexOf("/") + 1), file: file };
    });
    check();
  });
  var drop = $("drop");
  drop.addEventListener("dragover", function (event) {
    event.preventDefault();
    drop.className = "over";
  });
  drop.addEventListener("dragleave", function () { drop.className = ""; });
  drop.addEventListener("drop", function (event) {
    event.preventDefault();
    drop.className = "";
    var item = event.dataTransfer.items[0];
    // Chromium's browsers read a folder dropped on a page opened from the
    // disk only as a handle; the others as an entry.
    var listing;
    if (item && item.getAsFileSystemHandle) {
      listing = item.getAsFileSystemHandle().then(function (handle) {
        if (!handle || handle.kind !== "directory") throw new Error("not a folder");
        return listHandles(handle, "");
      });
    } else {
      var entry = item && item.webkitGetAsEntry && item.webkitGetAsEntry();
      if (!entry || !entry.isDirectory) {
        show(4, "Drop a folder: the card's root, or one game's folder.", "");
        return;
      }
      listing = listEntries(entry, "");
    }
    listing.then(function (files) {
      if (!files.length) throw new Error("no file in it could be read");
      picked = files;
      check();
    }).catch(function (error) {
      picked = null;
      show(4, "The folder dropped can't be read here (" + error.message +
           "): pick it with the field above.", "");
    });
  });
  document.body.dataset.ready = "yes";
}

// The files under a dropped folder's handle, with their paths from it.
function listHandles(folder, prefix) {
  var iterator = folder.values(), lists = [];
  return (function next() {
    return iterator.next().then(function (step) {
      if (step.done) return Promise.all(lists).then(function (all) {
        return [].concat.apply([], all);
      });
      var handle = step.value, path = prefix + handle.name;
      lists.push(handle.kind === "directory" ? listHandles(handle, path + "/")
                 : handle.getFile().then(function (file) { return [{ path: path, file: file }]; }));
      return next();
    });
  })();
}

// The files under a dropped folder's entry, with their paths from it.
function listEntries(folder, prefix) {
  return new Promise(function (resolve, reject) {
    var reader = folder.createReader(), entries = [];
    (function more() {
      reader.readEntries(function (batch) {
        if (batch.length) {
          entries = entries.concat(Array.prototype.slice.call(batch));
          more();
          return;
        }
        Promise.all(entries.map(function (entry) {
          var path = prefix + entry.name;
          if (entry.isDirectory) return listEntries(entry, path + "/");
          return new Promise(function (done, fail) {
            entry.file(function (file) { done([{ path: path, file: file }]); }, fail);
          });
        })).then(function (lists) { resolve([].concat.apply([], lists)); }, reject);
      }, reject);
    })();
  });
}

function show(status, verdict, report) {
  $("verdict").dataset.status = status;
  $("verdict").textContent = verdict;
  $("report").textContent = report;
  $("verdict").scrollIntoView();
  document.body.dataset.checked = String(Number(document.body.dataset.checked || 0) + 1);
}

var verdicts = ["Each launcher will start its game.", "A launcher will log FAILED !",
                "A launcher won't start, and the console's menu won't come back.",
                "No launcher in this folder.", "",
                "A launcher starts its game, but the console won't run the game.",
                "What a launcher does depends on what the card's FAT decides: the PC can't tell."];

function readHead(file, size) {
  return file.slice(0, size).arrayBuffer().then(function (buffer) {
    return new Uint8Array(buffer);
  });
}

function check() {
  if (!picked) return;
  var at = $("at").value.trim();
  if (at && at.charAt(0) !== "/") at = "/" + at;
  Module.ccall("check_begin", "number", ["string", "string"], [$("console").value, at]);
  var byPath = {};
  picked.forEach(function (entry) {
    byPath[entry.path] = entry.file;
    Module.ccall("check_add_file", null, ["string", "number"], [entry.path, entry.file.size]);
  });
  (function round() {
    if (Module.ccall("check_run", "number", [], [])) {
      var status = Module.ccall("check_status", "number", [], []);
      show(status, verdicts[status], Module.ccall("check_report", "string", [], []));
      return;
    }
    var count = Module.ccall("check_wanted_count", "number", [], []), reads = [];
    for (var i = 0; i < count; ++i) {
      var path = Module.ccall("check_wanted_path", "string", ["number"], [i]);
      var size = Module.ccall("check_wanted_size", "number", ["number"], [i]);
      reads.push(readHead(byPath[path], size).then(supply.bind(null, path)));
    }
    Promise.all(reads).then(round, function (error) {
      show(4, "A file of the folder can't be read: " + error, "");
    });
  })();
}

function supply(path, bytes) {
  var at = Module._malloc(bytes.length || 1);
  Module.HEAPU8.set(bytes, at);
  Module.ccall("check_supply", null, ["string", "number", "number"], [path, at, bytes.length]);
  Module._free(at);
}
