// The `view` page's template, assembled at build time from tools/view/:
// page.html with view.css and view.js inlined. It holds @TITLE@ and @DATA@
// once each, for the page's title and its JSON.
#pragma once

namespace graphics_parcel {

extern const char* const kViewPage;

}  // namespace graphics_parcel
