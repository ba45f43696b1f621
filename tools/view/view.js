// The view page: draws the tree of frames and fields and the hex pane of
// words of one record, from the embedded bytes and the record's layout, and
// keeps the two in step. A stream's page draws the record chosen, when it
// is chosen. Everything it shows comes from the capture; of the wire format
// it knows only where each value lies and how wide it is.
'use strict';

const capture = JSON.parse(document.getElementById('capture').textContent);
const bytes = Uint8Array.from(atob(capture.bytes.base64), (c) => c.charCodeAt(0));
const memory = new DataView(bytes.buffer);
const WORDS_PER_LINE = 8;
const {short: SHORT_ARRAY, shown: SHOWN_ELEMENTS, sparkline: SPARKLINE_WIDTH} = capture.arrays;
const WIDTHS = {int8: 1, int32: 4, int64: 8};
const BLOCKS = '\u2581\u2582\u2583\u2584\u2585\u2586\u2587\u2588';
const EXPANDED = '\u25be';
const COLLAPSED = '\u25b8';

const info = document.getElementById('info');

// The record drawn, and what its drawing made.
let record = null;          // {index, offset, end, layout}
let cells = [];             // the hex pane's cell of each word, in order
let rows = new Map();       // node id -> its tree row
let nodes = new Map();      // node id -> its node of the layout
let arrayItems = new Map(); // array node id -> its list item, elements drawn on first expand
let selected = [];

function make(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function plural(count, word) { return `${count} ${word}${count === 1 ? '' : 's'}`; }

// A layout counts offsets from its record's start; what the page shows counts them in the input.
function shifted(text) {
  return text.replace(/(@|byte )(-?\d+)/g, (_, mark, offset) => mark + (Number(offset) + record.offset));
}

// ---- values, from the bytes

// One number of `kind` at `offset` in the input; a byte field travels in the low byte of its word.
function number(kind, offset) {
  const at = offset - capture.bytes.at;
  if (kind === 'int64') return memory.getBigInt64(at, true);
  if (kind === 'int32') return BigInt(memory.getInt32(at, true));
  return BigInt(memory.getInt8(at));
}

function elementOffset(node, index) { return record.offset + node.elements.at + index * WIDTHS[node.elements.kind]; }

function elementValues(node) {
  if (node.values === undefined) {
    node.values = [];
    for (let i = 0; i < node.elements.count; i++) node.values.push(number(node.elements.kind, elementOffset(node, i)));
  }
  return node.values;
}

function scalarValue(node) { return number(node.value.kind, record.offset + node.value.at); }

// ---- long arrays at a glance, as decode summarises them

function summaryLine(values) {
  let min = values[0], max = values[0], sum = 0n, approximate = 0, nonZero = 0, overflowed = false;
  const limit = 1n << 63n;
  for (const value of values) {
    if (value < min) min = value;
    if (value > max) max = value;
    sum += value;
    overflowed = overflowed || sum >= limit || sum < -limit;
    approximate += Number(value);
    if (value !== 0n) nonZero++;
  }
  const total = overflowed ? `~${Number(approximate.toPrecision(3)).toExponential()}` : String(sum);
  return `count ${values.length}, min ${min}, max ${max}, sum ${total}, non-zero ${nonZero}  ${sparkline(values)}`;
}

// Each character stands for the largest value of its share of the array, bars starting at zero.
function sparkline(values) {
  const columns = Math.min(SPARKLINE_WIDTH, values.length);
  const low = values.reduce((a, b) => (b < a ? b : a), 0n);
  const high = values.reduce((a, b) => (b > a ? b : a), 0n);
  let out = '';
  for (let column = 0; column < columns; column++) {
    const first = Math.floor(column * values.length / columns);
    const last = Math.floor((column + 1) * values.length / columns);
    const peak = values.slice(first, last).reduce((a, b) => (b > a ? b : a));
    const level = high > low ? Math.floor(Number(peak - low) / Number(high - low) * (BLOCKS.length - 1) + 0.5) : 0;
    out += BLOCKS[level];
  }
  return out;
}

// ---- header

function drawHeader() {
  const title = document.getElementById('title');
  const verdict = document.getElementById('verdict');
  if (capture.stream) {
    title.textContent = `${plural(capture.records.length, 'record')} of ${capture.type} from @${capture.offset}` +
        ` of ${capture.inputSize} bytes`;
    verdict.textContent = capture.stream.verdict;
    const failed = capture.stream.failure !== undefined;
    verdict.classList.toggle('failed', failed);
    verdict.classList.toggle('warned', !failed && capture.stream.warnings > 0);
    drawChooser();
  } else {
    title.textContent = `${capture.type} from @${capture.offset} of ${capture.inputSize} bytes`;
    for (const [id, leftOut] of [['left-before', capture.shown.before], ['left-after', capture.shown.after]]) {
      if (leftOut) document.getElementById(id).textContent = `Not shown: ${leftOut}.`;
    }
  }
}

// The records worth a look, the failed one and those with warnings, a button each.
const NOTABLE_SHOWN = 20;

function drawNotable() {
  const notable = [];
  capture.records.forEach(([, , layout], index) => {
    const {failed, warnings} = capture.layouts[layout];
    if (failed || warnings.length > 0) notable.push({index, failed});
  });
  if (notable.length === 0) return;
  const list = document.getElementById('notable');
  list.append('with warnings or the failure:');
  for (const {index, failed} of notable.slice(0, NOTABLE_SHOWN)) {
    const button = make('button', failed ? 'failed' : 'warned', String(index));
    button.type = 'button';
    button.addEventListener('click', () => choose(index));
    list.append(button);
  }
  if (notable.length > NOTABLE_SHOWN) list.append(` and ${notable.length - NOTABLE_SHOWN} more`);
}

function drawChooser() {
  const chooser = document.getElementById('records');
  chooser.hidden = false;
  drawNotable();
  const slider = document.getElementById('record-slider');
  const number = document.getElementById('record-number');
  for (const input of [slider, number]) {
    input.max = capture.records.length - 1;
    input.addEventListener('input', () => {
      const index = Number(input.value);
      if (Number.isInteger(index) && index >= 0 && index < capture.records.length) choose(index);
    });
  }
}

function drawRecordHeader() {
  const layout = record.layout;
  if (capture.stream) {
    document.getElementById('record-slider').value = record.index;
    document.getElementById('record-number').value = record.index;
    document.getElementById('record-place').textContent =
        `of ${capture.records.length}: @${record.offset} to @${record.end} (${record.end - record.offset} bytes)` +
        (record.logLine ? `; ${record.logLine}` : '');
  }
  const verdict = document.getElementById(capture.stream ? 'record-verdict' : 'verdict');
  // A record's verdict that the stream's already says (its only record, or the one that failed) is said once.
  const said = capture.stream && capture.stream.verdict.endsWith(shifted(layout.verdict));
  verdict.textContent = said ? '' : shifted(layout.verdict);
  verdict.classList.toggle('failed', layout.failed);
  verdict.classList.toggle('warned', !layout.failed && layout.warnings.length > 0);
  const general = document.getElementById('general');
  general.replaceChildren();
  const warnings = [...(capture.stream ? capture.stream.inputWarnings : []), ...layout.general.map(shifted)];
  for (const warning of warnings) general.append(make('li', '', `warning: ${warning}`));
  const leftOver = capture.stream ? capture.stream.left : capture.trailing;
  if (leftOver) general.append(make('li', '', `(${leftOver})`));
  if (capture.stream && capture.stream.leftOut) general.append(make('li', '', `(${capture.stream.leftOut})`));
  const legend = document.getElementById('legend');
  legend.replaceChildren();
  const present = new Set(layout.words.map((word) => word.role));
  for (const role of capture.roles) {
    if (present.has(role.name)) legend.append(make('li', `role-${role.name}`, role.meaning));
  }
}

// ---- tree

function isArray(node) { return node.elements !== undefined; }

function valuesText(node) {
  if (node.value) return ` = ${scalarValue(node)}`;
  if (!isArray(node) || node.elements.count === 0) return '';
  const values = elementValues(node);
  const shown = values.length <= SHORT_ARRAY ? values : values.slice(0, SHOWN_ELEMENTS);
  const more = values.length - shown.length;
  return ` = [${shown.join(', ')}${more > 0 ? `, ... ${more} more` : ''}]`;
}

function drawNode(node, list, root) {
  nodes.set(node.id, node);
  const item = make('li');
  item.node = node;
  item.setAttribute('role', 'treeitem');
  const row = make('div', 'row');
  row.tabIndex = root ? 0 : -1;
  row.dataset.id = node.id;
  row.dataset.path = node.path;
  const toggle = make('span', 'toggle', ' ');
  row.append(toggle, make('span', 'heading', shifted(node.heading) + valuesText(node)));
  item.append(row);
  rows.set(node.id, row);
  if (node.failure) {
    row.classList.add('failure');
    item.append(make('div', 'failure-text', shifted(node.failure)));
  }
  if (node.warnings.length > 0) row.classList.add('warned');
  if (isArray(node) && node.elements.count > SHORT_ARRAY) {
    item.append(make('div', 'summary', summaryLine(elementValues(node))));
  }

  const children = make('ul');
  children.setAttribute('role', 'group');
  item.append(children);
  for (const child of node.children) drawNode(child, children, false);
  if (isArray(node) && node.elements.count > 0) arrayItems.set(node.id, item);
  if (node.children.length > 0 || arrayItems.has(node.id)) {
    // Records start open; arrays, whose elements may be many, closed.
    setExpanded(item, !isArray(node));
  }
  for (const note of node.notes) item.append(make('div', 'note', `(${shifted(note)})`));
  for (const warning of node.warnings) item.append(make('div', 'warning', `warning: ${shifted(warning)}`));
  list.append(item);
}

function setExpanded(item, expanded) {
  if (expanded && item.node && arrayItems.get(item.node.id) === item) drawElements(item);
  item.setAttribute('aria-expanded', String(expanded));
  item.querySelector(':scope > .row > .toggle').textContent = expanded ? EXPANDED : COLLAPSED;
}

function expandable(item) { return item.hasAttribute('aria-expanded'); }
function expanded(item) { return item.getAttribute('aria-expanded') === 'true'; }

function drawElements(item) {
  const list = item.querySelector(':scope > ul');
  if (list.childElementCount > 0) return;
  const node = item.node;
  elementValues(node).forEach((value, index) => {
    const element = make('li');
    element.setAttribute('role', 'treeitem');
    const row = make('div', 'row');
    row.tabIndex = -1;
    row.dataset.id = node.id;
    row.dataset.element = index;
    row.dataset.path = `${node.path}[${index}]`;
    row.append(make('span', 'toggle', ' '),
        make('span', 'heading', `[${index}] @${elementOffset(node, index)} = ${value}`));
    element.append(row);
    list.append(element);
  });
}

function visibleRows() {
  return [...document.querySelectorAll('#tree .row')].filter((row) => row.offsetParent !== null);
}

function itemOf(row) { return row.parentElement; }

function parentRow(row) {
  const parent = itemOf(row).parentElement.closest('li');
  return parent ? parent.querySelector(':scope > .row') : null;
}

// ---- hex pane

function wordOffset(word) { return record.offset + word.offset; }

function wordHex(word) {
  let hex = '';
  for (let i = 0; i < word.size; i++) {
    hex += bytes[wordOffset(word) - capture.bytes.at + i].toString(16).padStart(2, '0');
  }
  return hex;
}

function drawHex() {
  const hex = document.getElementById('hex');
  hex.replaceChildren();
  let line = null;
  record.layout.words.forEach((word, index) => {
    if (index % WORDS_PER_LINE === 0) {
      line = make('div', 'line');
      line.setAttribute('role', 'row');
      line.append(make('span', 'address', `@${wordOffset(word)}`));
      hex.append(line);
    }
    const cell = make('span', `word role-${word.role}`, word.size === 0 ? 'end' : wordHex(word));
    cell.setAttribute('role', 'gridcell');
    cell.tabIndex = index === 0 ? 0 : -1;
    cell.dataset.index = index;
    cell.dataset.offset = wordOffset(word);
    if (word.failure) cell.classList.add('failure');
    line.append(cell);
    cells.push(cell);
  });
}

// What a word of a 64-bit value or of byte-array elements holds, since its own decimal value says little.
function heldValues(word) {
  if (word.role !== 'value' || word.node === undefined) return '';
  const node = nodes.get(word.node);
  const values = isArray(node) ? elementValues(node) : [scalarValue(node)];
  const first = word.elements ? word.elements[0] : 0;
  if (word.part) return ` (${word.part} of ${values[first]})`;
  if (!word.elements || word.elements[1] === first) return '';
  return ` = ${values.slice(first, word.elements[1] + 1).join(', ')}`;
}

function describe(word) {
  const decimal = word.size === 4 ? memory.getInt32(wordOffset(word) - capture.bytes.at, true) : '-';
  const failed = word.failure ? '  <- the read failed here' : '';
  return `@${wordOffset(word)}  ${wordHex(word) || '(none)'}  ${decimal}  ${shifted(word.meaning)}${heldValues(word)}${failed}`;
}

function point(index) { info.textContent = describe(record.layout.words[index]); }

// ---- selection, shared by both panes

function select(row, scroll) {
  for (const old of document.querySelectorAll('.row.selected')) old.classList.remove('selected');
  for (const cell of selected) cell.classList.remove('selected');
  row.classList.add('selected');
  const id = Number(row.dataset.id);
  const element = row.dataset.element === undefined ? null : Number(row.dataset.element);
  const last = itemOf(row).node ? itemOf(row).node.last : id;
  const words = record.layout.words;
  selected = cells.filter((cell, index) => {
    const word = words[index];
    if (word.node === undefined) return false;
    if (element === null) return word.node >= id && word.node <= last;
    return word.node === id && word.elements && word.elements[0] <= element && element <= word.elements[1];
  });
  for (const cell of selected) cell.classList.add('selected');
  if (scroll && selected.length > 0) selected[0].scrollIntoView({block: 'nearest'});
  info.textContent = `${row.dataset.path}: ${plural(selected.length, 'word')}` +
      (selected.length > 0 ? ` from @${selected[0].dataset.offset}` : '');
}

function focusRow(row) {
  for (const other of document.querySelectorAll('#tree .row[tabindex="0"]')) other.tabIndex = -1;
  row.tabIndex = 0;
  row.focus();
  select(row, true);
}

function failureNode() {
  for (const node of nodes.values()) if (node.failure) return node;
  return null;
}

// The tree row of a word: its element's row when it holds array elements;
// for a failing word outside every field (the input's end, a word never
// read), the row of the field whose read failed.
function rowOfWord(word) {
  const id = word.node === undefined && word.failure && failureNode() ? failureNode().id : word.node;
  let row = rows.get(id);
  if (!row) return null;
  const item = arrayItems.get(id);
  for (let parent = itemOf(row); parent; parent = parent.parentElement.closest('li')) {
    if (expandable(parent) && !expanded(parent) && parent !== item) setExpanded(parent, true);
  }
  if (item && word.elements) {
    setExpanded(item, true);
    row = item.querySelectorAll(':scope > ul > li > .row')[word.elements[0]];
  }
  return row;
}

function showWordInTree(index) {
  const row = rowOfWord(record.layout.words[index]);
  if (!row) return;
  select(row, false);
  row.scrollIntoView({block: 'nearest'});
  point(index);
}

function onTreeKey(event) {
  const row = event.target.closest('.row');
  if (!row) return;
  const item = itemOf(row);
  const all = visibleRows();
  const at = all.indexOf(row);
  let next = null;
  switch (event.key) {
    case 'ArrowDown': next = all[at + 1]; break;
    case 'ArrowUp': next = all[at - 1]; break;
    case 'Home': next = all[0]; break;
    case 'End': next = all[all.length - 1]; break;
    case 'ArrowRight':
      if (expandable(item) && !expanded(item)) setExpanded(item, true);
      else next = all[at + 1] && parentRow(all[at + 1]) === row ? all[at + 1] : null;
      break;
    case 'ArrowLeft':
      if (expandable(item) && expanded(item)) setExpanded(item, false);
      else next = parentRow(row);
      break;
    case 'Enter':
      if (expandable(item)) setExpanded(item, !expanded(item));
      select(row, true);
      break;
    default: return;
  }
  event.preventDefault();
  if (next) focusRow(next);
}

function onHexKey(event) {
  const cell = event.target.closest('.word');
  if (!cell) return;
  const index = Number(cell.dataset.index);
  const moves = {ArrowLeft: -1, ArrowRight: 1, ArrowUp: -WORDS_PER_LINE, ArrowDown: WORDS_PER_LINE};
  if (event.key === 'Enter') {
    showWordInTree(index);
  } else if (event.key in moves) {
    const next = cells[index + moves[event.key]];
    if (next) {
      cell.tabIndex = -1;
      next.tabIndex = 0;
      next.focus();
      point(Number(next.dataset.index));
    }
  } else {
    return;
  }
  event.preventDefault();
}

function wire() {
  const tree = document.getElementById('tree');
  tree.addEventListener('click', (event) => {
    const row = event.target.closest('.row');
    if (!row) return;
    if (event.target.classList.contains('toggle') && expandable(itemOf(row))) {
      setExpanded(itemOf(row), !expanded(itemOf(row)));
    }
    focusRow(row);
  });
  tree.addEventListener('keydown', onTreeKey);
  const hex = document.getElementById('hex');
  hex.addEventListener('mouseover', (event) => {
    const cell = event.target.closest('.word');
    if (cell) point(Number(cell.dataset.index));
  });
  hex.addEventListener('focusin', (event) => {
    const cell = event.target.closest('.word');
    if (cell) point(Number(cell.dataset.index));
  });
  hex.addEventListener('click', (event) => {
    const cell = event.target.closest('.word');
    if (cell) showWordInTree(Number(cell.dataset.index));
  });
  hex.addEventListener('keydown', onHexKey);
}

// Draws record `index` in both panes, and brings its failure into view.
function choose(index) {
  const [offset, end, layout, logLine] = capture.records[index];
  record = {index, offset, end, layout: capture.layouts[layout]};
  if (logLine !== undefined) record.logLine = capture.logLines[logLine];
  cells = [];
  rows = new Map();
  nodes = new Map();
  arrayItems = new Map();
  selected = [];
  const tree = document.getElementById('tree');
  tree.replaceChildren();
  drawNode(structuredClone(record.layout.tree), tree, true);
  drawHex();
  drawRecordHeader();
  info.textContent = 'Point at a word to see what it is; select a field to see its words.';
  const failing = cells.find((cell) => cell.classList.contains('failure'));
  if (failing) {
    failing.scrollIntoView({block: 'center'});
    const row = document.querySelector('#tree .row.failure');
    if (row) row.scrollIntoView({block: 'center'});
  }
}

drawHeader();
wire();
if (capture.records.length > 0) choose(capture.stream && capture.stream.failure !== undefined ? capture.stream.failure : 0);
