#!/usr/bin/perl

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints a Palm resource database as Palm::PDB (Debian's libpalm-pdb-perl) reads it: a
# line with its name, type and creator, then type, id and length of every resource in
# the order of its resource table. Dies when the file is no such database.
#   list_resources.pl <file.prc>
use strict;
use warnings;
use Palm::PDB;
use Palm::Raw;

@ARGV == 1 or die "usage: list_resources.pl <file.prc>\n";
# Every resource as raw bytes, whatever its type and the database's creator.
Palm::PDB::RegisterPRCHandlers("Palm::Raw", "");
my $pdb = Palm::PDB->new;
$pdb->Load($ARGV[0]);
$pdb->{attributes}{resource} or die "$ARGV[0] is not a resource database\n";
print "$pdb->{name} $pdb->{type} $pdb->{creator}\n";
for my $resource (@{ $pdb->{resources} }) {
    printf "%s %d %d\n", $resource->{type}, $resource->{id}, length $resource->{data};
}
