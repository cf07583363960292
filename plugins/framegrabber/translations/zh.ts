<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>DeviceInfoDlg</name>
    <message>
        <source>Basic Info:<byte value="xd"/>
-------------------<byte value="xd"/>
 Serial: %1<byte value="xd"/>
 Firmware: %2<byte value="xd"/>
 Hardware: %3<byte value="xd"/>
 Health Status: %4<byte value="xd"/>
<byte value="xd"/>
Measurement System Info:<byte value="xd"/>
-------------------<byte value="xd"/>
 Sample Duration:<byte value="xd"/>
 %5</source>
        <translation>基本信息：<byte value="xd"/>
-------------------<byte value="xd"/>
 序列号：%1<byte value="xd"/>
 固件：%2<byte value="xd"/>
 硬件：%3<byte value="xd"/>
 健康状态：%4<byte value="xd"/>
<byte value="xd"/>
测量系统信息：<byte value="xd"/>
-------------------<byte value="xd"/>
 采样周期：<byte value="xd"/>
 %5</translation>
    </message>
</context>
<context>
    <name>LidarEntryView</name>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Scanning</source>
        <translation>扫描中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>LidarLinkFailure</name>
    <message>
        <source>Something at %1 answers, but not as a lidar.</source>
        <translation>%1 上有程序应答，但不是雷达。</translation>
    </message>
    <message>
        <source>Nothing listens at %1.</source>
        <translation>%1 上没有程序在监听。</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 关闭了连接。</translation>
    </message>
    <message>
        <source>No lidar at %1 answered in time.</source>
        <translation>%1 上没有雷达及时应答。</translation>
    </message>
    <message>
        <source>The address %1 cannot be reached.</source>
        <translation>无法到达地址 %1。</translation>
    </message>
    <message>
        <source>%1 is not a USB address of the form USB:bus,address.</source>
        <translation>%1 不是 USB:总线号,设备地址 形式的 USB 地址。</translation>
    </message>
    <message>
        <source>%1 is not an IPv4 address with a port from 1 to 65535.</source>
        <translation>%1 不是带 1 到 65535 之间端口的 IPv4 地址。</translation>
    </message>
    <message>
        <source>There is no USB lidar at %1.</source>
        <translation>%1 上没有 USB 雷达。</translation>
    </message>
    <message>
        <source>There is no serial port %1.</source>
        <translation>没有串口 %1。</translation>
    </message>
    <message>
        <source>The USB lidar at %1 cannot be opened.</source>
        <translation>无法打开 %1 上的 USB 雷达。</translation>
    </message>
    <message>
        <source>The serial port %1 cannot be opened.</source>
        <translation>无法打开串口 %1。</translation>
    </message>
    <message>
        <source>This user may not open the serial port %1.</source>
        <translation>当前用户无权打开串口 %1。</translation>
    </message>
    <message>
        <source>The serial port %1 is in use by another program.</source>
        <translation>串口 %1 正被其他程序占用。</translation>
    </message>
    <message>
        <source>The connection to %1 failed.</source>
        <translation>与 %1 的连接失败。</translation>
    </message>
    <message>
        <source>The connection to lidar %1 was lost: the lidar closed it.</source>
        <translation>与雷达 %1 的连接已断开：雷达关闭了连接。</translation>
    </message>
    <message>
        <source>The connection to lidar %1 was lost: the lidar stopped answering.</source>
        <translation>与雷达 %1 的连接已断开：雷达不再应答。</translation>
    </message>
    <message>
        <source>The connection to lidar %1 was lost: its address cannot be reached.</source>
        <translation>与雷达 %1 的连接已断开：无法到达其地址。</translation>
    </message>
    <message>
        <source>The connection to lidar %1 was lost.</source>
        <translation>与雷达 %1 的连接已断开。</translation>
    </message>
</context>
<context>
    <name>LidarScanMode</name>
    <message>
        <source>Boost</source>
        <translation>增强</translation>
    </message>
    <message>
        <source>Dense</source>
        <translation>密集</translation>
    </message>
    <message>
        <source>Express</source>
        <translation>快速</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Connect Lidar</source>
        <translation>连接雷达</translation>
    </message>
    <message>
        <source>Auto Discovery Via UDP</source>
        <translation>通过 UDP 自动发现</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Lidars</source>
        <translation>雷达</translation>
    </message>
</context>
<context>
    <name>ScanViewWidget</name>
    <message>
        <source>Open Config</source>
        <translation>打开配置</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Can not open file: %1</source>
        <translation>无法打开文件：%1</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::AutoDiscoverLidarDlg</name>
    <message>
        <source>Lidar List</source>
        <translation>雷达列表</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>No available devices detected.</source>
        <translation>未检测到可用设备。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::DeviceInfoDlg</name>
    <message>
        <source>Lidar Device Information</source>
        <translation>雷达设备信息</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::LidarEntryView</name>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Set Motor Power</source>
        <translation>设置电机功率</translation>
    </message>
    <message>
        <source>Peer Scan</source>
        <translation>查看扫描</translation>
    </message>
    <message>
        <source>IP Config</source>
        <translation>IP 配置</translation>
    </message>
    <message>
        <source>DHCP Client</source>
        <translation>DHCP 客户端</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Device Info Report...</source>
        <translation>设备信息报告...</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>确定吗？</translation>
    </message>
    <message>
        <source>The device will reboot</source>
        <translation>设备将重新启动</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The device is not supported to set motor power.</source>
        <translation>该设备不支持设置电机功率。</translation>
    </message>
    <message>
        <source>Please connect the current lidar if you want to configure the IP of the lidar.</source>
        <translation>如需配置雷达的 IP，请先连接当前雷达。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Set IP Config Failed.</source>
        <translation>设置 IP 配置失败。</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Successfully set the IP configuration, the current lidar will be reconnected.</source>
        <translation>IP 配置设置成功，当前雷达将重新连接。</translation>
    </message>
    <message>
        <source>The device could not be reconnected.</source>
        <translation>无法重新连接该设备。</translation>
    </message>
    <message>
        <source>The device is not supported to set DHCP.</source>
        <translation>该设备不支持设置 DHCP。</translation>
    </message>
    <message>
        <source>Please connect the current lidar if you want to configure the DHCP of the lidar.</source>
        <translation>如需配置雷达的 DHCP，请先连接当前雷达。</translation>
    </message>
    <message>
        <source>The lidar will be configured as DHCP Client.</source>
        <translation>雷达将被配置为 DHCP 客户端。</translation>
    </message>
    <message>
        <source>Please connect Lidar to DHCP Server.</source>
        <translation>请将雷达连接到 DHCP 服务器。</translation>
    </message>
    <message>
        <source>Configure lidar as DHCP Client failed.</source>
        <translation>将雷达配置为 DHCP 客户端失败。</translation>
    </message>
    <message>
        <source>Lidar</source>
        <translation>雷达</translation>
    </message>
    <message>
        <source>Select Scan Mode</source>
        <translation>选择扫描模式</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>%1 Lidar: %2</source>
        <translation>%1 雷达：%2</translation>
    </message>
    <message>
        <source>The device is not supported to set IP. Model: %1</source>
        <translation>该设备不支持设置 IP。型号：%1</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::LidarIPConfigDlg</name>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Set Lidar IP</source>
        <translation>设置雷达 IP</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Not an address of four numbers from 0 to 255: %1</source>
        <translation>不是由四个 0 到 255 的数字组成的地址：%1</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::LidarsWidget</name>
    <message>
        <source>Manual Connnect to Lidar...</source>
        <translation>手动连接雷达...</translation>
    </message>
    <message>
        <source>Auto Discovery to Lidar...</source>
        <translation>自动发现雷达...</translation>
    </message>
    <message>
        <source>Lidars</source>
        <translation>雷达</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The device could not be connected.</source>
        <translation>无法连接该设备。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ManualConnectLidarDlg</name>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Tcp Server</source>
        <translation>TCP 服务器</translation>
    </message>
    <message>
        <source>Udp Server</source>
        <translation>UDP 服务器</translation>
    </message>
    <message>
        <source>Terrox</source>
        <translation>Terrox</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>No available devices detected.</source>
        <translation>未检测到可用设备。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ScanViewWidget</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Scan View - </source>
        <translation>扫描视图 - </translation>
    </message>
    <message>
        <source>Reset Device</source>
        <translation>复位设备</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>导出数据</translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation>停止扫描</translation>
    </message>
    <message>
        <source>Start Scan</source>
        <translation>开始扫描</translation>
    </message>
    <message>
        <source>Typical Scan Range</source>
        <translation>典型扫描量程</translation>
    </message>
    <message>
        <source>6 Meters</source>
        <translation>6 米</translation>
    </message>
    <message>
        <source>10 Meters</source>
        <translation>10 米</translation>
    </message>
    <message>
        <source>16 Meters</source>
        <translation>16 米</translation>
    </message>
    <message>
        <source>35 Meters</source>
        <translation>35 米</translation>
    </message>
    <message>
        <source>Max Range</source>
        <translation>最大量程</translation>
    </message>
    <message>
        <source>Typical Range</source>
        <translation>典型量程</translation>
    </message>
    <message>
        <source>SN:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>MAC Address:</source>
        <translation>MAC 地址：</translation>
    </message>
    <message>
        <source>Reset Scan Center</source>
        <translation>重置扫描中心</translation>
    </message>
    <message>
        <source>Show Laser Beam</source>
        <translation>显示激光束</translation>
    </message>
    <message>
        <source>Toggle Full Screen</source>
        <translation>切换全屏</translation>
    </message>
    <message>
        <source>%1 Meters</source>
        <translation>%1 米</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>确定吗？</translation>
    </message>
    <message>
        <source>The device will reboot</source>
        <translation>设备将重新启动</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ScanView</source>
        <translation>扫描视图</translation>
    </message>
    <message>
        <source>Lidar: %1</source>
        <translation>雷达：%1</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::SetLidarFreqWidget</name>
    <message>
        <source>Motor Power: </source>
        <translation>电机功率：</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::TcpServerWidget</name>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::TerroxLidar</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
</TS>
