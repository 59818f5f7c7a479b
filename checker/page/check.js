// The page's own script: lists the files picked or dropped, runs the card
// check (its C++, compiled: Module) on them, and shows its report.
"use strict";
var Module = { onRuntimeInitialized: checkerReady };
// The files of the folder picked, paths from inside it: [{path, file}], or
// of a folder dropped [{path, open}], whose open() gives a promise of its
// file, got only where the check reads it (the engines take a while for
// each).
var picked = null;
// The number of the folder last picked or dropped: a folder dropped is
// picked once it is listed, unless another folder came meanwhile.
var folderNumber = 0;
// Whether the folder last dropped is being listed: its check waits for it,
// whatever console or place is chosen meanwhile.
var listing = false;
// Each check's number: a check whose number is no longer this one's (a new
// pick or drop, console or place came) stops at its next read or round.
var generation = 0;
// The reads in flight, of any check (document.body.dataset.reads).
var reading = 0;
// A check's progress shows when it takes longer than this.
var progressDelay = 500;
// How long the page gives files to the check at a time (ms), between which
// it answers.
var listSlice = 50;
// How many files the page gives the check in one call.
var listBatch = 1000;
// How many bytes of a round's reads the page keeps for the next round.
var keptBytes = 64 * 1024 * 1024;
// How the page reads a file's first bytes, as each engine is quick: as a
// stream in Chromium's engine, Blink (alone with navigator.userAgentData),
// where a slice of a file waits for the file's size, which Blink looks up
// the first time it is asked; as a slice in the others, whose streams hand
// over as their first chunk far more than the few kilobytes often wanted
// (WebKit's most of all).
var byStream = "userAgentData" in navigator;
// The page's own measure of a check (performance.getEntriesByName): from
// the last pick or drop (its mark) to the verdict painted; and a mark at
// each round of its reads.
var pickMark = "pick", verdictMeasure = "pick to verdict", roundMark = "round";
// Where the console mounts the card, from the check.
var cardRoot = "";

function $(id) { return document.getElementById(id); }

function checkerReady() {
  cardRoot = Module.ccall("check_card_root", "string", [], []);
  var served = document.body.dataset.consoles.split(" ").filter(Boolean);
  var select = $("console");
  if (served.length !== 1) {
    var choose = document.createElement("option");
    choose.value = "";
    choose.textContent = "Choose the console";
    choose.disabled = choose.selected = true;
    select.appendChild(choose);
  }
  Module.ccall("check_consoles", "string", [], []).split("\n").forEach(function (line) {
    if (!line) return;
    var space = line.indexOf(" ");
    var option = document.createElement("option");
    option.value = line.slice(0, space);
    option.textContent = line.slice(space + 1);
    select.appendChild(option);
  });
  select.value = served.length === 1 ? served[0] : "";
  select.addEventListener("change", check);
  $("at").addEventListener("input", check);
  $("folder").addEventListener("change", function () {
    performance.mark(pickMark);
    folderNumber += 1;
    listing = false;
    // webkitRelativePath begins with the folder's own name.
    var files = Array.prototype.map.call($("folder").files, function (file) {
      var path = file.webkitRelativePath || file.name;
      return { path: path.slice(path.indexOf("/") + 1), file: file };
    });
    var first = $("folder").files[0];
    pick(first ? (first.webkitRelativePath || first.name).split("/")[0] : "", files);
  });
  var drop = $("drop");
  drop.addEventListener("click", function () { $("folder").click(); });
  drop.addEventListener("dragover", function (event) {
    event.preventDefault();
    drop.className = "over";
  });
  drop.addEventListener("dragleave", function () { drop.className = ""; });
  drop.addEventListener("drop", dropped);
  showIdle();
  document.body.dataset.reads = "0";
  document.body.dataset.ready = "yes";
}

// A folder picked or dropped, by its name, with its files.
function pick(name, files) {
  picked = files;
  $("picked").textContent = "Picked: " + visible(name || "a folder") + ", " + files.length +
    (files.length === 1 ? " file." : " files.");
  check();
}

function dropped(event) {
  performance.mark(pickMark);
  event.preventDefault();
  $("drop").className = "";
  // The check of the folder before stops, and none runs until this one is
  // listed.
  var mine = ++folderNumber;
  generation += 1;
  picked = null;
  listing = true;
  var item = event.dataTransfer.items[0];
  // Chromium's browsers read a folder dropped on a page opened from the
  // disk only as a handle; the others as an entry.
  var listed;
  if (item && item.getAsFileSystemHandle) {
    listed = item.getAsFileSystemHandle().then(function (handle) {
      if (!handle || handle.kind !== "directory") return null;
      return listHandles(handle, "").then(function (files) { return { name: handle.name, files: files }; });
    });
  } else {
    var entry = item && item.webkitGetAsEntry && item.webkitGetAsEntry();
    listed = Promise.resolve(entry && entry.isDirectory ? listEntries(entry, "").then(
      function (files) { return { name: entry.name, files: files }; }) : null);
  }
  listed.then(function (folder) {
    if (mine !== folderNumber) return;
    listing = false;
    if (!folder) show(Status.WRONG_ARGUMENT, "Drop a folder: the card's root, or one game's folder.");
    else if (!folder.files.length) show(Status.WRONG_ARGUMENT, "The folder dropped holds no file.");
    else pick(folder.name, folder.files);
  }, function (error) {
    if (mine !== folderNumber) return;
    listing = false;
    show(Status.WRONG_ARGUMENT, (error.path ? visible(error.path) + " couldn't be read" : "The folder dropped couldn't be read") +
         ": pick it with the button instead.");
  });
}

// The error of a file or folder that couldn't be read, with its path.
function unreadable(path) {
  var error = new Error(path);
  error.path = path;
  return error;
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
                 : [{ path: path, open: function () { return handle.getFile(); } }]);
      return next();
    }, function () { throw unreadable(prefix || folder.name); });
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
          return [{ path: path, open: function () {
            return new Promise(function (done, fail) { entry.file(done, fail); });
          } }];
        })).then(function (lists) { resolve([].concat.apply([], lists)); }, reject);
      }, function () { reject(unreadable(prefix || folder.name)); });
    })();
  });
}

// Text from the card, with its control characters shown as escapes (\x1b),
// line ends aside, as the check's report shows them.
function visible(text) {
  return Module.ccall("check_shown", "string", ["string"], [String(text)]);
}

// No verdict yet: what the page waits for.
function waiting(text) {
  hideProgress();
  $("verdict").removeAttribute("data-status");
  $("verdict").textContent = text;
  $("report").textContent = "";
}

function showIdle() {
  waiting($("console").value ? "Pick the card's folder." : "Choose the console and the card's folder.");
}

// The verdict (a status, or none for no verdict) and its lines, and the
// report's blocks: the lines before the launchers', then each launcher's.
function show(status, verdict, blocks) {
  hideProgress();
  if (status === null) $("verdict").removeAttribute("data-status");
  else $("verdict").dataset.status = status;
  $("verdict").textContent = verdict;
  var report = $("report");
  report.textContent = "";
  (blocks || []).forEach(function (block) {
    if (!block.text) return;
    var pre = document.createElement("pre");
    pre.textContent = visible(block.text);
    if (block.status !== undefined) {
      pre.className = "launcher";
      pre.dataset.status = block.status;
    }
    report.appendChild(pre);
    (block.rules || []).forEach(function (rule) { report.appendChild(disclosure(rule)); });
  });
  $("verdict").scrollIntoView({ block: "nearest" });
  var checked = Number(document.body.dataset.checked || 0) + 1;
  document.body.dataset.checked = String(checked);
  // The measure once the verdict is painted: in the task after the next
  // frame's. Then the count of the verdicts measured is this one's.
  if (performance.getEntriesByName(pickMark, "mark").length)
    requestAnimationFrame(function () {
      setTimeout(function () {
        performance.measure(verdictMeasure, pickMark);
        document.body.dataset.measured = String(checked);
      });
    });
}

// The explanation of a rule of the report, from the check's table of them,
// as a disclosure that opens it: "Rule ID: its title", then what the
// console does, why, the fix and the console's facts. It ends its line in
// the report's text.
function disclosure(rule) {
  var lines = Module.ccall("check_rule", "string", ["string", "string"],
                           [rule, $("console").value]).split("\n").filter(Boolean);
  var details = document.createElement("details");
  details.className = "rule";
  var summary = document.createElement("summary");
  summary.textContent = "Rule " + (lines[0] || rule);
  details.appendChild(summary);
  lines.slice(1).forEach(function (line) {
    var p = document.createElement("p");
    p.textContent = line;
    details.appendChild(p);
  });
  details.appendChild(document.createTextNode("\n"));
  return details;
}

// The rules of a part of the report, their IDs a line each.
function rulesOf(ids) {
  return ids.split("\n").filter(Boolean);
}

// The check's verdict, naming the launchers it is about, and its report,
// those that fail first, with the explanation of each of its rules.
function showReport() {
  var status = Module.ccall("check_status", "number", [], []);
  var blocks = [{ text: Module.ccall("check_head", "string", [], []),
                  rules: rulesOf(Module.ccall("check_head_rules", "string", [], [])) }];
  var count = Module.ccall("check_launcher_count", "number", [], []);
  for (var i = 0; i < count; ++i)
    blocks.push({ status: Module.ccall("check_launcher_status", "number", ["number"], [i]),
                  text: Module.ccall("check_launcher_report", "string", ["number"], [i]),
                  rules: rulesOf(Module.ccall("check_launcher_rules", "string", ["number"], [i])) });
  // The first line of each launcher that the verdict is about: those of the
  // worst verdict, the first of them.
  var about = blocks.slice(1).filter(function (block) {
    return block.status === status && (count === 1 || status !== Status.ALL_START);
  }).map(function (block) { return visible(block.text.split("\n")[0]); });
  var named = about.slice(0, 5);
  if (about.length > named.length) named.push("and " + (about.length - named.length) + " more below.");
  show(status, [Module.ccall("check_verdict", "string", [], [])].concat(named).join("\n"), blocks);
}

// The place typed, as the check takes it: {at} ("" for none), or {why}.
function place() {
  var typed = $("at").value;
  var note = $("place");
  note.removeAttribute("data-refused");
  note.textContent = "";
  if (!typed.trim()) return { at: "" };
  var at = Module.ccall("check_place", "string", ["string"], [typed]);
  if (at.charAt(0) === "/") {
    note.textContent = "On the console: " + cardRoot + (at === "/" ? "" : visible(at)) + ".";
    return { at: at };
  }
  note.dataset.refused = "yes";
  note.textContent = "Not a path on the card: " + visible(at) + ".";
  return { why: at };
}

function check() {
  var mine = ++generation;
  var where = place();
  if (!$("console").value) {
    if (picked || listing)
      show(null, "Choose the console above: the check is for the console that you choose.");
    return;
  }
  if (!picked && !listing) {
    showIdle();
    return;
  }
  waiting("Checking the card…");
  if (where.why) {
    show(Status.WRONG_ARGUMENT, "The folder's path on the card can't be taken: " + visible(where.why) + ".");
    return;
  }
  // The check of the folder dropped, once it is listed (dropped()).
  if (listing) return;
  // kept: the reads of the last round (keep() below).
  var files = picked, byPath = {}, kept = { reads: {}, bytes: 0 };
  var progress = { files: files.length, listed: 0, read: 0, wanted: 0, timer: setTimeout(function () {
    if (mine === generation) showProgress(progress);
  }, progressDelay) };
  $("progress").dataset.generation = mine;
  try {
    Module.ccall("check_begin", "number", ["string", "string"], [$("console").value, where.at]);
  } catch (error) {
    failed();
    return;
  }
  // The files, given to the check a batch in a call, by their paths alone:
  // the browser takes a while to find a file's size, the first time it is
  // asked, and the check learns the sizes of the files it reads as it reads
  // them.
  var batches = [];
  for (var i = 0; i < files.length; i += listBatch) batches.push(files.slice(i, i + listBatch));
  inSlices(batches, function (batch) {
    batch.forEach(function (entry) { byPath[entry.path] = entry; });
    addFiles(batch);
    progress.listed += batch.length;
    updateProgress(mine, progress);
  }, mine, round);

  // A round of the check, once the last one's files are read.
  function round() {
    performance.mark(roundMark);
    var state;
    try {
      state = Module.ccall("check_run", "number", [], []);
    } catch (error) {
      failed();
      return;
    }
    if (state === 1) {
      clearTimeout(progress.timer);
      showReport();
      return;
    }
    if (state < 0) {
      clearTimeout(progress.timer);
      show(Status.WRONG_ARGUMENT, "The folder's files changed while they were read: pick it again.");
      return;
    }
    var wanted = wantedFiles(byPath);
    progress.wanted += wanted.length;
    Promise.all(wanted.map(opened)).then(function () { sizeAndRead(wanted); }, unread);
  }

  // The sizes of the files wanted whole first, before any read of the
  // round starts, as the browser answers them slowly while reads are in
  // flight: of a bigger file, the check is given its size alone. Then the
  // reads.
  function sizeAndRead(wanted) {
    if (mine !== generation) return;
    inSlices(wanted.filter(function (want) { return want.whole; }), function (want) {
      want.known = want.file && want.file.size;
      if (want.known > want.size) {
        supplySize(want.path, want.known);
        want.given = true;
        progress.read += 1;
        updateProgress(mine, progress);
      }
    }, mine, function () {
      readAll(wanted.filter(function (want) { return !want.given; }));
    });
  }

  // Reads the files wanted, then gives the check the sizes that it wants of
  // those whose reads didn't reach their end: once the reads are over, as
  // the browser answers them only after its reads in flight.
  function readAll(wanted) {
    var last = kept;
    kept = { reads: {}, bytes: 0 };
    var reads = wanted.map(function (want) { return read(want, last, kept, mine, progress); });
    Promise.all(reads).then(function (unsized) {
      inSlices(unsized.filter(Boolean), function (want) {
        supplySize(want.path, want.file.size);
      }, mine, round);
    }, unread);
  }

  // A file of the check that couldn't be got or read.
  function unread(error) {
    if (mine !== generation) return;
    clearTimeout(progress.timer);
    if (error.path === undefined) failed();
    else show(Status.WRONG_ARGUMENT, visible(error.path) + " couldn't be read (the card taken out, or the file " +
              "changed since it was picked?): pick the folder again.");
  }
}

// The file of a file wanted (of wantedFiles), got where it was listed
// without it (a folder dropped), and kept there.
function opened(want) {
  var entry = want.entry;
  if (!entry || entry.file) {
    want.file = entry && entry.file;
    return null;
  }
  entry.opening = entry.opening || entry.open().catch(function () { throw unreadable(want.path); });
  return entry.opening.then(function (file) { want.file = entry.file = file; });
}

// Calls each(item) for the items in turn, for the check mine, a slice of
// time at a time (listSlice), between which the page answers; then done().
// A check that is no longer mine goes no further; one whose code stopped
// (a throw) is failed().
function inSlices(items, each, mine, done) {
  var at = 0;
  (function slice() {
    if (mine !== generation) return;
    try {
      for (var until = performance.now() + listSlice;
           at < items.length && performance.now() < until; ++at)
        each(items[at]);
    } catch (error) {
      failed();
      return;
    }
    if (at < items.length) setTimeout(slice, 0);
    else done();
  })();
}

// The files that the check wants read, {path, entry, size, whole, offset},
// entry that of the listing (opened() gives it its file): the first size
// bytes of each, or size bytes from offset on where it isn't 0; where
// whole, only of a file of at most size bytes.
function wantedFiles(byPath) {
  var wanted = [], count = Module.ccall("check_wanted_count", "number", [], []);
  for (var i = 0; i < count; ++i) {
    var path = Module.ccall("check_wanted_path", "string", ["number"], [i]);
    wanted.push({ path: path, entry: byPath[path],
                  size: Module.ccall("check_wanted_size", "number", ["number"], [i]),
                  whole: Module.ccall("check_wanted_whole", "number", ["number"], [i]) === 1,
                  offset: Module.ccall("check_wanted_offset", "number", ["number"], [i]) });
  }
  return wanted;
}

// Keeps a read of the file at path in kept, {reads: by path, bytes}, for
// the next round, as long as kept holds at most keptBytes: the check often
// wants more of the same files then, which a read's last chunk may hold.
function keep(kept, path, read) {
  if (kept.bytes + read.got > keptBytes) return;
  kept.bytes += read.got;
  kept.reads[path] = read;
}

// Reads the bytes wanted (of wantedFiles; a range further on, by range())
// for the check mine, where the reads kept in the last round don't hold
// them, and gives them to it, if it is still the one, with the file's size
// where the read reached the file's end or the size is known, and its
// modification time where it wants it; keeps the read for the next round.
// Gives the one wanted back where the check wants its size, which is yet to
// be given.
function read(want, last, kept, mine, progress) {
  reading += 1;
  document.body.dataset.reads = String(reading);
  var settled = function () {
    reading -= 1;
    document.body.dataset.reads = String(reading);
  };
  if (want.offset) return range(want, mine, progress).then(function (done) {
    settled();
    return done;
  }, function () {
    settled();
    throw unreadable(want.path);
  });
  var held = last.reads[want.path];
  var bytes = held && (held.ended || held.got >= want.size) ? Promise.resolve(held)
                                                            : head(want.file, want.size, mine);
  return bytes.then(function (read) {
    settled();
    if (mine !== generation) return null;
    keep(kept, want.path, read);
    var size = read.ended ? read.got : want.known;
    if (size !== undefined) supplySize(want.path, size);
    // Its time only where the check wants it: Blink looks it up as it does
    // the size.
    if (Module.ccall("check_time_wanted", "number", ["string"], [want.path]))
      Module.ccall("check_supply_time", null, ["string", "number"],
                   [want.path, want.file.lastModified]);
    supply(want.path, read.chunks, Math.min(read.got, want.size));
    progress.read += 1;
    updateProgress(mine, progress);
    var unsized = size === undefined &&
                  Module.ccall("check_size_wanted", "number", ["string"], [want.path]);
    return unsized ? want : null;
  }, function () {
    settled();
    throw unreadable(want.path);
  });
}

// Reads the bytes of a file that the check wants from an offset on (of
// wantedFiles: a program's table, its size known), and gives them to the
// check mine, if it is still the one. Null: its size isn't wanted.
function range(want, mine, progress) {
  return want.file.slice(want.offset, want.offset + want.size).arrayBuffer().then(function (bytes) {
    if (mine !== generation) return null;
    var start = Module._malloc(bytes.byteLength || 1);
    Module.HEAPU8.set(new Uint8Array(bytes), start);
    Module.ccall("check_supply_range", null, ["string", "number", "number", "number"],
                 [want.path, want.offset, start, bytes.byteLength]);
    Module._free(start);
    progress.read += 1;
    updateProgress(mine, progress);
    return null;
  });
}

// The first count bytes of file at least (all of a shorter one), {chunks,
// got}, with ended where the file ends within them: read as a stream or a
// slice (byStream). Null, read no further, for a check that is no longer
// mine.
function head(file, count, mine) {
  if (!byStream) {
    // A byte more than wanted, which tells whether the file ends within them.
    return file.slice(0, count + 1).arrayBuffer().then(function (buffer) {
      if (mine !== generation) return null;
      var got = Math.min(buffer.byteLength, count);
      return { chunks: [new Uint8Array(buffer, 0, got)], got: got, ended: buffer.byteLength <= count };
    });
  }
  var chunks = [], got = 0, reader;
  var next = function () {
    return reader.read().then(function (step) {
      if (!step.done) {
        chunks.push(step.value);
        got += step.value.length;
        if (got < count && mine === generation) return next();
        reader.cancel().catch(function () {});
      }
      if (mine !== generation) return null;
      return { chunks: chunks, got: got, ended: step.done };
    });
  };
  return Promise.resolve().then(function () {
    reader = file.stream().getReader();
    return next();
  });
}

// Gives the check the paths of files ({path}) in one call: one buffer in
// its memory, each path in UTF-8 ended by a NUL, which no path holds.
function addFiles(files) {
  var paths = files.map(function (entry) { return entry.path + "\0"; }).join("");
  // At most three bytes of UTF-8 for each of JavaScript's UTF-16 units.
  var room = 3 * paths.length || 1, start = Module._malloc(room);
  var length = new TextEncoder().encodeInto(paths, Module.HEAPU8.subarray(start, start + room))
                                .written;
  Module.ccall("check_add_files", null, ["number", "number"], [start, length]);
  Module._free(start);
}

// Gives the check the first length bytes of chunks (Uint8Arrays), those of
// the file at path.
function supply(path, chunks, length) {
  var start = Module._malloc(length || 1), at = 0;
  chunks.forEach(function (chunk) {
    var part = chunk.subarray(0, length - at);
    Module.HEAPU8.set(part, start + at);
    at += part.length;
  });
  Module.ccall("check_supply", null, ["string", "number", "number"], [path, start, length]);
  Module._free(start);
}

function supplySize(path, size) {
  Module.ccall("check_supply_size", null, ["string", "number"], [path, size]);
}

// How far the check is: the files listed of those picked, then the files
// read of those it wanted.
function showProgress(progress) {
  var listing = progress.listed < progress.files;
  $("progress").hidden = false;
  $("progress-bar").max = (listing ? progress.files : progress.wanted) || 1;
  $("progress-bar").value = listing ? progress.listed : progress.read;
  $("progress-text").textContent = listing
    ? "Listing the card: " + progress.listed + " of " + progress.files + " files listed."
    : "Reading the card: " + progress.read + " of " + progress.wanted + " files read.";
}

// The progress of the check mine, where it shows.
function updateProgress(mine, progress) {
  if ($("progress").dataset.generation === String(mine) && !$("progress").hidden)
    showProgress(progress);
}

function hideProgress() {
  $("progress").hidden = true;
}

// The check's own code stopped (out of the browser's memory, say): no
// check can run here any more.
function failed() {
  generation += 1;
  show(Status.WRONG_ARGUMENT, "The check stopped inside the page on this folder, and can't go on: reload the page, " +
       "or check the folder with launcher-check.");
}
