#!/bin/sh
# Runs one request of the end-to-end driver on the Unix side: $1.sh holds the command; its exit
# code goes to $1.done, which appears only once complete.
sh "$1.sh" > "$1.log" 2>&1
echo $? > "$1.tmp"
mv "$1.tmp" "$1.done"
