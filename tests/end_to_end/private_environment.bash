# Gives a check's terminals nothing of the user's: HOME and the XDG folders inside the check's
# scratch folder ($1), and no X resources but those the check passes itself. A terminal that
# reads or writes its settings, caches or remembered window sizes finds an empty home there,
# and what it writes is removed with the scratch folder.
#   source private_environment.bash FOLDER
private_home="$1/home"
mkdir -p "$private_home"/{.config,.cache,.local/share,.local/state} "$1/runtime"
chmod 700 "$1/runtime"
export HOME="$private_home"
export XDG_CONFIG_HOME="$private_home/.config" XDG_CACHE_HOME="$private_home/.cache"
export XDG_DATA_HOME="$private_home/.local/share" XDG_STATE_HOME="$private_home/.local/state"
export XDG_RUNTIME_DIR="$1/runtime"
# X resources come from the server (a private one has none), the files these name, and the
# home folder; these point at a file and a folder that do not exist.
export XENVIRONMENT="$1/no-x-resources" XAPPLRESDIR="$1/no-x-resources/"
unset XUSERFILESEARCHPATH XFILESEARCHPATH
# No accessibility bus or desktop session to wait for.
export NO_AT_BRIDGE=1
# The terminal says itself what it is and what colours it takes.
unset COLORTERM DBUS_SESSION_BUS_ADDRESS TMUX TMUX_PANE KITTY_WINDOW_ID KITTY_LISTEN_ON VTE_VERSION
