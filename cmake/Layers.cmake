# Every library says what kind it is when it is made, and the table below says which kinds each kind
# may reach. almacen_check_layers() runs at the end of configuration and fails the build on a wrong
# edge. It walks each library's whole link closure, so a rule cannot be broken through a library in
# between.
#
# platform  almacen_platform_library: no domain code. Platform libraries with windows
#           (almacen_platform_ui, almacen_report_ui, almacen_master_window) are platform libraries too.
# domain    almacen_domain_library: rule classes of one subsystem; besides the table, never Qt Widgets,
#           PrintSupport or a *_ui target.
# ui        almacen_ui_library(SUBSYSTEM s): the windows of one subsystem; "own-ui" is a ui library of
#           the same subsystem. Another subsystem's search or window is reached through what its rule
#           library declares, never through its ui library.
# top       almacen_ui_library(SUBSYSTEM s TOP): the GUI start-up (almacen_app_ui), which opens the
#           windows of every subsystem.
set(ALMACEN_LAYERS
  # kind     may reach
  "platform: platform"
  "domain:   platform domain"
  "ui:       platform domain own-ui"
  "top:      platform domain ui top")

set_property(GLOBAL PROPERTY ALMACEN_LAYERED_LIBS "")

function(_almacen_layered_library name kind subsystem sources links)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${links})
  set_target_properties(${name} PROPERTIES ALMACEN_LAYER ${kind} ALMACEN_SUBSYSTEM "${subsystem}")
  set_property(GLOBAL APPEND PROPERTY ALMACEN_LAYERED_LIBS ${name})
endfunction()

# almacen_platform_library(name SOURCES ... LINKS ...)
function(almacen_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  _almacen_layered_library(${name} platform "" "${ARG_SOURCES}" "${ARG_LINKS}")
endfunction()

# almacen_domain_library(name SOURCES ... LINKS ...): rule classes of one subsystem.
function(almacen_domain_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  _almacen_layered_library(${name} domain "" "${ARG_SOURCES}" "${ARG_LINKS}")
endfunction()

# almacen_ui_library(name SUBSYSTEM s [TOP] SOURCES ... LINKS ...): the windows of subsystem s, in a
# target named *_ui. TOP marks the GUI start-up, the one library that may reach every ui library.
function(almacen_ui_library name)
  cmake_parse_arguments(ARG "TOP" "SUBSYSTEM" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SUBSYSTEM)
    message(FATAL_ERROR "almacen_ui_library(${name}): SUBSYSTEM is required")
  endif()
  if(NOT name MATCHES "_ui$")
    message(FATAL_ERROR "almacen_ui_library(${name}): the name of a ui library ends in _ui")
  endif()
  set(kind ui)
  if(ARG_TOP)
    set(kind top)
  endif()
  _almacen_layered_library(${name} ${kind} ${ARG_SUBSYSTEM} "${ARG_SOURCES}" "${ARG_LINKS}")
endfunction()

# The direct dependencies of a target: what it links, and for imported targets (Qt's) what their
# interface links, with $<LINK_ONLY:x> read as x and other generator expressions left out.
function(_almacen_direct_links target out)
  set(result "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    set(props INTERFACE_LINK_LIBRARIES)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND props LINK_LIBRARIES)
    endif()
    foreach(prop IN LISTS props)
      get_target_property(links ${target} ${prop})
      if(links)
        foreach(dep IN LISTS links)
          if(dep MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(dep ${CMAKE_MATCH_1})
          endif()
          if(NOT dep MATCHES "^\\$<" AND NOT dep MATCHES "^::@")
            list(APPEND result ${dep})
          endif()
        endforeach()
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Everything a target reaches through its links, as "dep<via" pairs, the via naming the library
# that linked dep, so a violation message shows the path.
function(_almacen_link_closure target out)
  set(seen "")
  set(todo ${target})
  set(pairs "")
  while(todo)
    list(POP_FRONT todo current)
    _almacen_direct_links(${current} deps)
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND todo ${dep})
        list(APPEND pairs "${dep}<${current}")
      endif()
    endforeach()
  endwhile()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

# The kind a target was made as ("" for a target no rule knows, such as Qt's) and its subsystem.
function(_almacen_layer_of target kind_out subsystem_out)
  set(kind "")
  set(subsystem "")
  if(TARGET ${target})
    get_target_property(kind ${target} ALMACEN_LAYER)
    get_target_property(subsystem ${target} ALMACEN_SUBSYSTEM)
    if(NOT kind)
      set(kind "")
    endif()
    if(NOT subsystem)
      set(subsystem "")
    endif()
  endif()
  set(${kind_out} "${kind}" PARENT_SCOPE)
  set(${subsystem_out} "${subsystem}" PARENT_SCOPE)
endfunction()

function(almacen_check_layers)
  foreach(row IN LISTS ALMACEN_LAYERS)
    string(REGEX MATCH "^([a-z]+): *(.*)$" _ "${row}")
    separate_arguments(may_reach_${CMAKE_MATCH_1} UNIX_COMMAND "${CMAKE_MATCH_2}")
  endforeach()

  get_property(libs GLOBAL PROPERTY ALMACEN_LAYERED_LIBS)
  foreach(lib IN LISTS libs)
    _almacen_layer_of(${lib} kind subsystem)
    set(described "${kind} library ${lib}")
    if(subsystem)
      string(APPEND described " of ${subsystem}")
    endif()
    _almacen_link_closure(${lib} pairs)
    foreach(pair IN LISTS pairs)
      string(REPLACE "<" ";" parts "${pair}")
      list(GET parts 0 dep)
      list(GET parts 1 via)
      if(kind STREQUAL "domain" AND dep MATCHES "Widgets|PrintSupport|_ui$")
        message(FATAL_ERROR "Layer violation: ${described} reaches ${dep} (linked by ${via}); windows belong in a ui/ target")
      endif()
      _almacen_layer_of(${dep} dep_kind dep_subsystem)
      if(dep_kind)
        if(dep_kind IN_LIST may_reach_${kind})
          continue()
        endif()
        if(dep_kind STREQUAL "ui" AND "own-ui" IN_LIST may_reach_${kind} AND dep_subsystem STREQUAL subsystem)
          continue()
        endif()
        set(reached "${dep_kind} library ${dep}")
        if(dep_subsystem)
          string(APPEND reached " of ${dep_subsystem}")
        endif()
        list(JOIN may_reach_${kind} ", " allowed)
        message(FATAL_ERROR "Layer violation: ${described} reaches ${reached} (linked by ${via}); "
                            "a ${kind} library may reach only: ${allowed}")
      elseif(dep MATCHES "_ui$" AND TARGET ${dep})
        message(FATAL_ERROR "Layer violation: ${described} reaches ${dep} (linked by ${via}), a ui target no rule "
                            "knows; make it with almacen_ui_library or almacen_platform_library")
      endif()
    endforeach()
  endforeach()
endfunction()
