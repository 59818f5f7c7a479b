# The engines that the card check's page is tested in, a column of its tests:
# page_engines; page_driver, the page's driver (run-page.mjs) as a ;-list of
# words, to be given PAGE, then page_browser_ENGINE (the engine's browser and
# --engine ENGINE), then the check's arguments. Each engine's programs must
# be there: a page test of an engine that can't run fails.
required_program(node nodejs "the card check's page is tested in browsers driven by it")
required_node_module(ws node-ws "the card check's page is tested in Firefox over a WebSocket")
required_program(chromium chromium "the card check's page is tested in it")
required_program(firefox-esr firefox-esr "the card check's page is tested in it")
required_program(WebKitWebDriver webkit2gtk-driver "WebKit's MiniBrowser is driven by it")
# MiniBrowser comes with the WebKitGTK library that WebKitWebDriver needs,
# in the PC's own library folder (a cross build's architecture is the
# console's).
file(GLOB page_webkit_dir /usr/lib/*/webkit2gtk-4.1)
required_program(MiniBrowser webkit2gtk-driver "the card check's page is tested in it"
                 ${page_webkit_dir})
required_program(Xvfb xvfb "WebKit's MiniBrowser shows the card check's page on its display")

set(page_engines chromium firefox webkit)
# The engines whose driver gives the folder field a folder; the others'
# drivers give a card's tree as a drop.
set(page_engines_picking_folders chromium)
find_program(page_node node NO_CACHE)
find_program(page_chromium chromium NO_CACHE)
find_program(page_firefox firefox-esr NO_CACHE)
find_program(page_webkit MiniBrowser PATHS ${page_webkit_dir} NO_CACHE)
set(page_driver ${CMAKE_COMMAND} -E env NODE_PATH=${node_modules_path} ${page_node}
    ${PROJECT_SOURCE_DIR}/tests/checker/run-page.mjs)
foreach(engine IN LISTS page_engines)
  set(page_browser_${engine} ${page_${engine}} --engine ${engine})
endforeach()

# axe-core's axe.min.js, which the page's accessibility tests
# (page.chromium.axe.NAME, zip.page.chromium.axe) put into the page: .ci/run
# installs it, pinned, with npm. Where it isn't there, those tests say so and
# are skipped (page_axe_found false; page_skipped, their command then).
find_file(LAUNCHER_AXE_CORE axe.min.js
  PATHS ${PROJECT_SOURCE_DIR}/build/axe-core/node_modules/axe-core NO_DEFAULT_PATH
  DOC "axe-core's axe.min.js, for the page's accessibility tests (.ci/run installs it, with npm, into build/axe-core of the sources); without it, they are skipped")
set(page_skip_status 77)
set(page_skipped sh -c
    "echo 'skipped: no axe-core, which .ci/run installs with npm (LAUNCHER_AXE_CORE: ${LAUNCHER_AXE_CORE})' && exit ${page_skip_status}")
set(page_axe_found NO)
if(EXISTS "${LAUNCHER_AXE_CORE}")
  set(page_axe_found YES)
else()
  message(STATUS "No axe-core: the page's accessibility tests are skipped (.ci/run installs it)")
endif()
