include_guard(GLOBAL)
# A table of results kept for the whole configure run. Recall, called at the
# start of a function, returns from it with <item>'s result when there is one;
# otherwise it marks <item> as under way with an empty result, which ends a
# cycle that comes back to it.
macro(_pilotdeck_memo_recall table item out_var)
  string(MD5 _pilotdeck_memo_key "${item}")
  get_property(_pilotdeck_memo_known GLOBAL PROPERTY pilotdeck_${table}_${_pilotdeck_memo_key} SET)
  if(_pilotdeck_memo_known)
    get_property(_pilotdeck_memo_value GLOBAL PROPERTY pilotdeck_${table}_${_pilotdeck_memo_key})
    set(${out_var} "${_pilotdeck_memo_value}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY pilotdeck_${table}_${_pilotdeck_memo_key} "")
endmacro()

function(_pilotdeck_memo_store table item value)
  string(MD5 key "${item}")
  set_property(GLOBAL PROPERTY pilotdeck_${table}_${key} "${value}")
endfunction()
