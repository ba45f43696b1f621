// The view page: draws the tree of frames and fields and the hex pane of
// words from the embedded capture, and keeps the two in step. Everything
// it shows comes from the capture; it knows nothing of the wire format.
'use strict';

const capture = JSON.parse(document.getElementById('capture').textContent);
const WORDS_PER_LINE = 8;
const SHORT_ARRAY = 16;   // longer arrays are summarised, as decode does
const SHOWN_ELEMENTS = 8;
const EXPANDED = '\u25be';
const COLLAPSED = '\u25b8';

const cells = [];           // the hex pane's cell of each word, in order
const rows = new Map();     // node id -> its tree row
const arrayItems = new Map(); // array node id -> its list item, elements drawn on first expand
const info = document.getElementById('info');

function make(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// ---- header

function drawHeader() {
  document.getElementById('title').textContent =
      `${capture.type} from @${capture.offset} of ${capture.inputSize} bytes`;
  const verdict = document.getElementById('verdict');
  verdict.textContent = capture.verdict;
  verdict.classList.toggle('failed', capture.failure !== undefined);
  const general = document.getElementById('general');
  for (const warning of capture.generalWarnings) general.append(make('li', '', `warning: ${warning}`));
  if (capture.trailing) general.append(make('li', '', `(${capture.trailing})`));
  const legend = document.getElementById('legend');
  const present = new Set(capture.words.map((word) => word.role));
  for (const role of capture.roles) {
    if (present.has(role.name)) legend.append(make('li', `role-${role.name}`, role.meaning));
  }
}

// ---- tree

// Only a primitive array has values of its own.
function isArray(node) { return node.values !== undefined; }

function valuesText(node) {
  if (!isArray(node) || node.values.length === 0) return '';
  const shown = node.values.length <= SHORT_ARRAY ? node.values : node.values.slice(0, SHOWN_ELEMENTS);
  const more = node.values.length - shown.length;
  return ` = [${shown.join(', ')}${more > 0 ? `, ... ${more} more` : ''}]`;
}

function drawNode(node, list, root) {
  const item = make('li');
  item.node = node;
  item.setAttribute('role', 'treeitem');
  const row = make('div', 'row');
  row.tabIndex = root ? 0 : -1;
  row.dataset.id = node.id;
  row.dataset.path = node.path;
  const toggle = make('span', 'toggle', ' ');
  row.append(toggle, make('span', 'heading', node.heading + valuesText(node)));
  item.append(row);
  rows.set(node.id, row);
  if (node.failure) {
    row.classList.add('failure');
    item.append(make('div', 'failure-text', node.failure));
  }
  if (node.summary && node.values.length > SHORT_ARRAY) item.append(make('div', 'summary', node.summary));

  const children = make('ul');
  children.setAttribute('role', 'group');
  item.append(children);
  for (const child of node.children) drawNode(child, children, false);
  if (isArray(node) && node.values.length > 0) arrayItems.set(node.id, item);
  if (node.children.length > 0 || arrayItems.has(node.id)) {
    // Records start open; arrays, whose elements may be many, closed.
    setExpanded(item, !isArray(node));
  }
  for (const note of node.notes) item.append(make('div', 'note', `(${note})`));
  for (const warning of node.warnings) item.append(make('div', 'warning', `warning: ${warning}`));
  list.append(item);
}

function setExpanded(item, expanded) {
  if (expanded && item.node && arrayItems.get(item.node.id) === item) drawElements(item);
  item.setAttribute('aria-expanded', String(expanded));
  item.querySelector(':scope > .row > .toggle').textContent = expanded ? EXPANDED : COLLAPSED;
}

function expandable(item) { return item.hasAttribute('aria-expanded'); }
function expanded(item) { return item.getAttribute('aria-expanded') === 'true'; }

// Where each element of an array begins, from the words that hold it.
function elementOffsets(id, count) {
  const offsets = new Array(count);
  for (const word of capture.words) {
    if (word.node !== id || !word.elements) continue;
    const [first, last] = word.elements;
    const width = word.size / (last - first + 1);
    for (let i = first; i <= last; i++) {
      if (offsets[i] === undefined) offsets[i] = word.offset + (i - first) * width;
    }
  }
  return offsets;
}

function drawElements(item) {
  const list = item.querySelector(':scope > ul');
  if (list.childElementCount > 0) return;
  const node = item.node;
  const offsets = elementOffsets(node.id, node.values.length);
  node.values.forEach((value, index) => {
    const element = make('li');
    element.setAttribute('role', 'treeitem');
    const row = make('div', 'row');
    row.tabIndex = -1;
    row.dataset.id = node.id;
    row.dataset.element = index;
    row.dataset.path = `${node.path}[${index}]`;
    const at = offsets[index] === undefined ? '' : ` @${offsets[index]}`;
    row.append(make('span', 'toggle', ' '), make('span', 'heading', `[${index}]${at} = ${value}`));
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

function drawHex() {
  const hex = document.getElementById('hex');
  let line = null;
  capture.words.forEach((word, index) => {
    if (index % WORDS_PER_LINE === 0) {
      line = make('div', 'line');
      line.setAttribute('role', 'row');
      line.append(make('span', 'address', `@${word.offset}`));
      hex.append(line);
    }
    const cell = make('span', `word role-${word.role}`, word.size === 0 ? 'end' : word.hex);
    cell.setAttribute('role', 'gridcell');
    cell.tabIndex = index === 0 ? 0 : -1;
    cell.dataset.index = index;
    cell.dataset.offset = word.offset;
    if (word.failure) cell.classList.add('failure');
    line.append(cell);
    cells.push(cell);
  });
  for (const [id, leftOut] of [['left-before', capture.shown.before], ['left-after', capture.shown.after]]) {
    if (leftOut) document.getElementById(id).textContent = `Not shown: ${leftOut}.`;
  }
}

function describe(word) {
  const decimal = word.decimal === null ? '-' : word.decimal;
  const failed = word.failure ? '  <- the read failed here' : '';
  return `@${word.offset}  ${word.hex || '(none)'}  ${decimal}  ${word.meaning}${failed}`;
}

function point(index) { info.textContent = describe(capture.words[index]); }

// ---- selection, shared by both panes

let selected = [];

function select(row, scroll) {
  for (const old of document.querySelectorAll('.row.selected')) old.classList.remove('selected');
  for (const cell of selected) cell.classList.remove('selected');
  row.classList.add('selected');
  const id = Number(row.dataset.id);
  const element = row.dataset.element === undefined ? null : Number(row.dataset.element);
  const last = itemOf(row).node ? itemOf(row).node.last : id;
  selected = cells.filter((cell, index) => {
    const word = capture.words[index];
    if (word.node === undefined) return false;
    if (element === null) return word.node >= id && word.node <= last;
    return word.node === id && word.elements && word.elements[0] <= element && element <= word.elements[1];
  });
  for (const cell of selected) cell.classList.add('selected');
  if (scroll && selected.length > 0) selected[0].scrollIntoView({block: 'nearest'});
  info.textContent = `${row.dataset.path}: ${selected.length} words` +
      (selected.length > 0 ? ` from @${selected[0].dataset.offset}` : '');
}

function focusRow(row) {
  for (const other of document.querySelectorAll('#tree .row[tabindex="0"]')) other.tabIndex = -1;
  row.tabIndex = 0;
  row.focus();
  select(row, true);
}

// The tree row of a word: its element's row when it holds array elements.
function rowOfWord(word) {
  let row = rows.get(word.node);
  if (!row) return null;
  const item = arrayItems.get(word.node);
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
  const row = rowOfWord(capture.words[index]);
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

drawHeader();
drawNode(capture.tree, document.getElementById('tree'), true);
drawHex();
wire();
