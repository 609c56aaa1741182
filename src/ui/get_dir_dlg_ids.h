// Resource ids of TGetDirDlg; shared by its .rc template and its window code.  OK and Cancel carry the
// dialog manager's ids, so that Enter and Esc press them.
#pragma once

#define IDD_GetDirDlg 5900
#define IDC_Bevel1 5901
#define IDC_DriveComboBox1 5902
#define IDC_DirectoryListBox1 5903
#define IDC_OKBtn 1
#define IDC_CancelBtn 2
