# R's peer of the module, for bench/peers.py: partitions::compositions(L1, n)
# gives every composition of L1 into n parts as an integer matrix of n rows,
# one composition per column, in an order of its own; transposed and with
# its rows reversed it is compositionList_mex(n, L1):
#   compositions(2, 3) columns: (2 0 0) (1 1 0) (0 2 0) (1 0 1) (0 1 1) (0 0 2)
#   Rscript --vanilla bench/peers_partitions.R N L1 IDLE [FILE]
# loads the package, makes one small call, sleeps IDLE seconds, times one
# call and prints the seconds; with FILE it also writes the matrix there as
# it is (n rows, column-major), each integer as a double.
args <- commandArgs(trailingOnly = TRUE)
if (length(args) < 3 || length(args) > 4) stop("usage: peers_partitions.R N L1 IDLE [FILE]")
n <- as.integer(args[1])
L1 <- as.integer(args[2])
idle <- as.numeric(args[3])
suppressPackageStartupMessages(library(partitions))
invisible(compositions(1L, 2L))
Sys.sleep(idle)
start <- Sys.time()
y <- compositions(L1, n)
seconds <- as.numeric(difftime(Sys.time(), start, units = "secs"))
cat(sprintf("%.9g\n", seconds))
if (length(args) == 4) writeBin(as.double(y), args[4])
