function [conns, names] = local_cluster_connect ()
% Connects to the servers that local_cluster.sh started, named in
% WALK_SERVERS.  Where the script made credentials for the package's TLS,
% WALK_PASSWORD_FILE names the client's file of them, and pconnect
% authenticates with it, over TLS (its default); elsewhere the package has
% no TLS that runs, the servers were started without it, and pconnect is
% told so.
  pkg load parallel
  names = strsplit (getenv ("WALK_SERVERS"));
  password_file = getenv ("WALK_PASSWORD_FILE");
  if (isempty (password_file))
    conns = pconnect (names, struct ("use_tls", false));
  else
    conns = pconnect (names, struct ("password_file", password_file));
  endif
endfunction
