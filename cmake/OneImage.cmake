# The hub's dispatcher tells message classes apart by the address of their type_info (MessageDispatcher),
# which names a class only while the class's every object and the dispatcher's rows are linked into one
# image: a shared library with a copy of the classes would make objects whose type_info no row has. So the
# library of the message classes must be static, and no shared library or module of the build may link it,
# directly or through other libraries. lark_check_one_image(<library>) fails the configuration otherwise;
# it is called once every target exists.

# The targets defined in dir and the folders below it.
function(lark_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    lark_targets_below("${subdir}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The build's own targets that target links, directly or through others.
function(lark_linked_targets target out)
  set(linked)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    set(libs)
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(more ${current} ${property})
      if(more)
        list(APPEND libs ${more})
      endif()
    endforeach()
    # A static library's private links are in its LINK_LIBRARIES as they are, so the $<LINK_ONLY:...>
    # copies of them in INTERFACE_LINK_LIBRARIES, which are no targets' names, can be passed over.
    foreach(lib IN LISTS libs)
      if(NOT TARGET "${lib}" OR lib IN_LIST linked)
        continue()
      endif()
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        list(APPEND linked ${lib})
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

function(lark_check_one_image library)
  get_target_property(type ${library} TYPE)
  if(NOT type STREQUAL "STATIC_LIBRARY")
    message(FATAL_ERROR "${library} is a ${type}: the message classes must be a static library (cmake/OneImage.cmake)")
  endif()
  lark_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      continue()
    endif()
    lark_linked_targets(${target} linked)
    if(library IN_LIST linked)
      message(FATAL_ERROR "the ${type} ${target} links ${library}: the message classes must be linked into "
                          "the program's own image only (cmake/OneImage.cmake)")
    endif()
  endforeach()
endfunction()
